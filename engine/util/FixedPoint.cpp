/*
 * Implements the 16.16 routines in integer arithmetic. The reciprocal and the reciprocal square
 * root start from a small table indexed by the three bits under the highest set bit, then refine
 * by Newton steps. The square root runs Heron's mean on top of the reciprocal, and sine reads a
 * quarter-wave table built once, on first use. Intermediate products run in 64 bits and are
 * clamped back to int32 at the end.
 */
#include "engine/util/FixedPoint.h"

#include <climits>
#include <cmath>

namespace fixedpoint
{
const uint16_t rcp_tab[8] = {32768, 29127, 26214, 23831, 21845, 20164, 18724, 17476};

namespace
{
// 2 pi and pi / 2 as 16.16 values, and the scale from radians to a
// 65536-step turn.
const int32_t TWO_PI = 411774;
const int32_t HALF_PI = 102943;
const int32_t RADIANS_TO_TURN = 10430;

// 1/sqrt(2 + i/4) as 16.16 values, the first guess of the reciprocal root.
const uint32_t RSQRT_TAB[8] = {46341, 43691, 41449, 39520, 37837, 36353, 35030, 33843};
const int32_t INV_SQRT2 = 46340;

// Index of the highest set bit, or -1 for 0; e.g. 65536 (1.0) gives 16.
int highestBit(uint32_t value)
{
    int bit = -1;
    while (value)
    {
        value >>= 1;
        ++bit;
    }
    return bit;
}

// The three bits just below the highest set bit.
int mantissaIndex(const uint32_t& value, const int& msb)
{
    return msb >= 3 ? static_cast<int>((value >> (msb - 3)) & 7) : static_cast<int>((value << (3 - msb)) & 7);
}

int64_t shiftBy(const int64_t& value, const int& shift)
{
    return shift >= 0 ? value << shift : value >> -shift;
}

int32_t clampToInt(const int64_t& value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int64_t multiply(const int64_t& a, const int64_t& b)
{
    // Product of two 16.16 values with the extra 16 fraction bits dropped; e.g. 1.5 * 2.0 is 98304
    // * 131072 >> 16 = 196608, which is 3.0.
    return (a * b) >> 16;
}

struct SineTable
{
    SineTable()
    {
        for (int i = 0; i < 1024; ++i)
            entries[i] = static_cast<uint16_t>(std::floor(65535.0 * std::sin(i * (M_PI / 2.0) / 1023.0)));
    }
    uint16_t entries[1024];
};

const SineTable& sineTable()
{
    static const SineTable table;
    return table;
}
} // namespace

template <>
int32_t fixinv<16>(int32_t x)
{
    if (x == 0)
        return INT32_MAX;
    const bool negative = x < 0;
    const uint32_t magnitude = negative ? static_cast<uint32_t>(-static_cast<int64_t>(x)) : static_cast<uint32_t>(x);
    const int msb = highestBit(magnitude);
    // magnitude is about (1 + index/8) * 2^msb, so 2^32 / magnitude is the
    // table entry (2^15 / (1 + index/8)) moved by 17 - msb bits.
    int64_t r = shiftBy(rcp_tab[mantissaIndex(magnitude, msb)], 17 - msb);
    // Newton step r = r(2 - x r), which doubles the correct bits each time; e.g. x = 1.0 gives msb
    // 16 and entry 32768 shifted by 1, which is 65536 and already exact.
    for (int step = 0; step < 2; ++step)
        r = multiply(r, 0x20000 - multiply(magnitude, r));
    return clampToInt(negative ? -r : r);
}

int32_t fixsqrt16(int32_t x)
{
    if (x <= 0)
        return 0;
    // Heron's iteration h = (h + x/h) / 2, starting from (x + 1) / 2, with the division done by
    // multiplying with the reciprocal.
    int64_t h = (static_cast<int64_t>(x) + FIX_ONE) >> 1;
    for (int step = 0; step < 6; ++step)
    {
        const int64_t quotient = multiply(x, fixinv<16>(clampToInt(h)));
        h = (h + quotient) >> 1;
    }
    return clampToInt(h);
}

fixed_point<16> fixsqrt16(fixed_point<16> x)
{
    return fixed_point<16>(fixsqrt16(x.intValue));
}

int32_t fixrsqrt16(int32_t x)
{
    if (x <= 0)
        return INT32_MAX;
    if (x == FIX_ONE)
        return FIX_ONE;
    const uint32_t magnitude = static_cast<uint32_t>(x);
    const int msb = highestBit(magnitude);
    // x = m * 2^e with m in [2, 4): 1/sqrt(x) = 1/sqrt(m) * 2^(-e/2).
    const int exponent = msb - 17;
    int64_t y = RSQRT_TAB[mantissaIndex(magnitude, msb)];
    // Rounds the half exponent down, so an odd exponent leaves a factor of 2^(-1/2), which is
    // applied with INV_SQRT2; e.g. exponent -1 gives a half exponent of -1 and a remainder of 1.
    const int halfExponent = exponent >= 0 ? exponent / 2 : -((-exponent + 1) / 2);
    y = shiftBy(y, -halfExponent);
    if (exponent - 2 * halfExponent != 0)
        y = multiply(y, INV_SQRT2);
    for (int step = 0; step < 3; ++step)
        y = multiply(y, 3 * FIX_ONE - multiply(multiply(x, y), y)) >> 1;
    return clampToInt(y);
}

int32_t fixsin16(int32_t angle)
{
    int64_t a = angle;
    while (a < 0)
        a += TWO_PI;
    a %= TWO_PI;
    // Radians become a 16-bit turn: the top two bits pick the quadrant and the next ten index the
    // 1024-entry quarter wave. E.g. pi/2 (102943) gives turn 16383, quadrant 0 and index 1023.
    const int turn = static_cast<int>((a * RADIANS_TO_TURN) >> 16) & 0xFFFF;
    const int quadrant = turn >> 14;
    const int index = (turn & 0x3FFF) >> 4;
    const uint16_t* entries = sineTable().entries;
    switch (quadrant)
    {
    // Quadrants 1 and 3 read the table backwards and quadrants 2 and 3 negate it. The peak entry
    // is 65535, just under 1.0.
    case 0: return entries[index];
    case 1: return entries[1023 - index];
    case 2: return -entries[index];
    default: return -entries[1023 - index];
    }
}

int32_t fixcos16(int32_t angle)
{
    return fixsin16(static_cast<int32_t>((static_cast<int64_t>(angle) + HALF_PI) % TWO_PI));
}

void normalise(int32_t& x, int32_t& y)
{
    const int64_t squared = multiply(x, x) + multiply(y, y);
    // Squares that round to 0 in 16.16, e.g. x = y = 1 raw, also take this branch.
    if (squared == 0)
    {
        x = 0;
        y = FIX_ONE;
        return;
    }
    const int32_t inverse = fixrsqrt16(clampToInt(squared));
    x = clampToInt(multiply(x, inverse));
    y = clampToInt(multiply(y, inverse));
}

void normalise(int32_t& x, int32_t& y, int32_t& z)
{
    const int64_t squared = multiply(x, x) + multiply(y, y) + multiply(z, z);
    if (squared == 0)
    {
        x = 0;
        y = FIX_ONE;
        z = 0;
        return;
    }
    const int32_t inverse = fixrsqrt16(clampToInt(squared));
    x = clampToInt(multiply(x, inverse));
    y = clampToInt(multiply(y, inverse));
    z = clampToInt(multiply(z, inverse));
}
} // namespace fixedpoint

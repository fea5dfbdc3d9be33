#pragma once

#include <cstdint>

// 16.16 fixed-point numbers in plain ints, with a reciprocal, a square
// root and trigonometry that need no floating point.
namespace fixedpoint
{
// A raw fixed-point value with P fraction bits.
template <int P>
struct fixed_point
{
    fixed_point() : intValue(0) {}
    explicit fixed_point(const int32_t& raw) : intValue(raw) {}

    static fixed_point fromFloat(const float& f) { return fixed_point(static_cast<int32_t>(f * (1 << P))); }
    float toFloat() const { return static_cast<float>(intValue) / static_cast<float>(1 << P); }

    int32_t intValue;
};

const int32_t FIX_ONE = 0x10000;

// Reciprocals of 1, 1.125, ..., 1.875 with 15 fraction bits.
extern const uint16_t rcp_tab[8];

template <int P>
int32_t fixinv(int32_t x);

// 1/x of a 16.16 value; x must not be 0.
template <>
int32_t fixinv<16>(int32_t x);

int32_t fixsqrt16(int32_t x);
fixed_point<16> fixsqrt16(fixed_point<16> x);

// 1/sqrt(x) of a 16.16 value; 0 gives the largest int.
int32_t fixrsqrt16(int32_t x);

// Sine and cosine of a 16.16 angle in radians, as 16.16 values.
int32_t fixsin16(int32_t angle);
int32_t fixcos16(int32_t angle);

// Scales (x, y) or (x, y, z) of 16.16 values to unit length; a zero
// vector becomes the unit vector along y.
void normalise(int32_t& x, int32_t& y);
void normalise(int32_t& x, int32_t& y, int32_t& z);
} // namespace fixedpoint

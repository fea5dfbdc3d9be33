#include "engine/util/FixedPoint.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
using fixedpoint::fixed_point;

// One in 16.16 fixed point: raw values are scaled by 2^16, so 0x10000 is 1.0 and 0x18000 is 1.5.
const double ONE = 65536.0;

int32_t toFixed(const double& value)
{
    // Rounds to the nearest raw unit rather than truncating, so 0.3 becomes 19661, not 19660.
    return static_cast<int32_t>(std::lround(value * ONE));
}

double toDouble(const int32_t& raw)
{
    return raw / ONE;
}

TEST(FixedPoint, ReciprocalTableHoldsTheReciprocalsOfOneToOneAndSevenEighths)
{
    // Entry i is 2^18 / (8 + i), that is 1 / (1 + i/8) in units of 2^-15: entry 0 is 32768 and
    // entry 7 is 17476.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fixedpoint::rcp_tab[i], static_cast<uint16_t>(262144 / (8 + i))) << i;
}

// Six Newton steps from (x + 1) / 2 settle for arguments up to a few
// hundred; beyond that the result is still on its way down (31.64 for 1000).
TEST(FixedPoint, SquareRoots)
{
    EXPECT_NEAR(fixedpoint::fixsqrt16(0x40000), 0x20000, 4);
    EXPECT_NEAR(fixedpoint::fixsqrt16(0x10000), 0x10000, 4);
    // The overload taking a fixed_point<16> must give the same raw value as the one taking a raw
    // int; 0x90000 is 9.0.
    EXPECT_EQ(fixedpoint::fixsqrt16(fixed_point<16>(0x90000)).intValue, fixedpoint::fixsqrt16(0x90000));
    EXPECT_EQ(fixedpoint::fixsqrt16(0), 0);
    for (const double value : {0.0625, 0.25, 0.5, 2.0, 3.0, 10.0, 100.0, 400.0})
    {
        SCOPED_TRACE(value);
        const double root = toDouble(fixedpoint::fixsqrt16(toFixed(value)));
        EXPECT_NEAR(root, std::sqrt(value), std::sqrt(value) * 1e-4 + 4.0 / ONE);
    }
}

TEST(FixedPoint, ReciprocalsKeepTheSign)
{
    EXPECT_NEAR(fixedpoint::fixinv<16>(0x20000), 0x8000, 2);
    EXPECT_NEAR(fixedpoint::fixinv<16>(-0x20000), -0x8000, 2);
    for (const double value : {0.01, 0.3, 1.0, 1.5, 3.0, 7.9, 100.0, 1000.0, -0.75, -42.0})
    {
        SCOPED_TRACE(value);
        const double reciprocal = toDouble(fixedpoint::fixinv<16>(toFixed(value)));
        EXPECT_NEAR(reciprocal, 1.0 / value, std::fabs(1.0 / value) * 1e-3 + 2.0 / ONE);
    }
}

TEST(FixedPoint, ReciprocalSquareRoots)
{
    // A zero argument gives INT_MAX instead of a division by zero.
    EXPECT_EQ(fixedpoint::fixrsqrt16(0), INT_MAX);
    EXPECT_EQ(fixedpoint::fixrsqrt16(0x10000), 0x10000);
    for (const double value : {0.01, 0.25, 0.5, 2.0, 4.0, 9.0, 100.0, 30000.0})
    {
        SCOPED_TRACE(value);
        const double result = toDouble(fixedpoint::fixrsqrt16(toFixed(value)));
        EXPECT_NEAR(result, 1.0 / std::sqrt(value), 1e-3 / std::sqrt(value) + 2.0 / ONE);
    }
}

TEST(FixedPoint, SineAndCosineWithinTheTablesStep)
{
    const double pi = 3.14159265358979;
    // The angles include negative ones and 10 radians, beyond a full turn, so the functions must
    // wrap their argument.
    for (const double angle : {0.0, pi / 6, pi / 4, pi / 2, 2.0, pi, 4.0, 3 * pi / 2, 6.0, -pi / 2, -1.0, 10.0})
    {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(toDouble(fixedpoint::fixsin16(toFixed(angle))), std::sin(angle), 0.003);
        EXPECT_NEAR(toDouble(fixedpoint::fixcos16(toFixed(angle))), std::cos(angle), 0.003);
    }
}

TEST(FixedPoint, NormalisedVectorsHaveUnitLength)
{
    int32_t x = toFixed(3.0), y = toFixed(4.0);
    fixedpoint::normalise(x, y);
    EXPECT_NEAR(toDouble(x), 0.6, 1e-3);
    EXPECT_NEAR(toDouble(y), 0.8, 1e-3);

    int32_t a = toFixed(-2.0), b = toFixed(0.0), c = toFixed(0.0);
    fixedpoint::normalise(a, b, c);
    EXPECT_NEAR(toDouble(a), -1.0, 1e-3);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
}

TEST(FixedPoint, ZeroVectorsBecomeTheUnitVectorAlongY)
{
    int32_t x = 0, y = 0;
    fixedpoint::normalise(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0x10000);

    int32_t a = 0, b = 0, c = 0;
    fixedpoint::normalise(a, b, c);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0x10000);
    EXPECT_EQ(c, 0);
}
} // namespace

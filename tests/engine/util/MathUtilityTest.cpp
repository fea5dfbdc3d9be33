/*
 * Tests MathUtility's integer, angle and vector helpers against tables of expected results, then
 * its lookup tables for 8-bit angles. Those tables are shared state: buildAngleTables has to run
 * before tableSin or tableTan are read, and freeAngleTables clears them again.
 */
#include "engine/util/MathUtility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
TEST(MathUtility, Primes)
{
    struct Case
    {
        int value;
        bool prime;
    };
    // The table pins isPrime's result as true for -7, 0 and 1, below 2.
    const Case cases[] = {
        {-7, true}, {0, true},   {1, true},   {2, true},   {3, true},   {4, false},  {5, true},
        {9, false}, {13, true},  {15, false}, {25, false}, {49, false}, {97, true}, {7919, true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(MathUtility::isPrime(test.value), test.prime) << test.value;
}

TEST(MathUtility, PowersOfTwo)
{
    struct Case
    {
        unsigned value;
        bool power;
        unsigned next;
    };
    // nextPowerOfTwo returns a power of two unchanged and otherwise the next one up, so 65 gives
    // 128; 2^30 is the largest value tried.
    const Case cases[] = {
        {1, true, 1},      {2, true, 2},      {3, false, 4},      {17, false, 32},
        {64, true, 64},    {65, false, 128},  {1000, false, 1024}, {1u << 30, true, 1u << 30},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.value);
        EXPECT_EQ(MathUtility::isPowerOfTwo(test.value), test.power);
        EXPECT_EQ(MathUtility::nextPowerOfTwo(test.value), test.next);
    }
    EXPECT_FALSE(MathUtility::isPowerOfTwo(0));
}

TEST(MathUtility, IntegerHelpers)
{
    EXPECT_EQ(MathUtility::digitSum(1234), 10);
    EXPECT_EQ(MathUtility::digitSum(0), 0);
    // Digits are summed without the sign: -305 gives 3 + 0 + 5 = 8.
    EXPECT_EQ(MathUtility::digitSum(-305), 8);
    EXPECT_EQ(MathUtility::digitSum(INT_MIN), 47); // 2147483648
    EXPECT_EQ(MathUtility::factorial(5), 120.0);
    EXPECT_EQ(MathUtility::factorial(0), 1.0);
    // factorial returns a double, and an argument of zero or below gives 1.
    EXPECT_EQ(MathUtility::factorial(-3), 1.0);
    EXPECT_TRUE(MathUtility::isEven(-4));
    EXPECT_TRUE(MathUtility::isOdd(-3));
    EXPECT_FALSE(MathUtility::isOdd(0));
    EXPECT_TRUE(MathUtility::isDivisible(12, 4));
    EXPECT_FALSE(MathUtility::isDivisible(12, 5));
}

TEST(MathUtility, AngleConversions)
{
    EXPECT_NEAR(MathUtility::degreesToRadians(180.0f), 3.14159265f, 1e-5f);
    EXPECT_NEAR(MathUtility::radiansToDegrees(3.14159265f), 180.0f, 1e-3f);
}

TEST(MathUtility, NormalisingVectors)
{
    float x = 3.0f, y = -4.0f;
    MathUtility::normalise(x, y);
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(y, -0.8f);

    float zx = 0.0f, zy = 0.0f, zz = 0.0f;
    MathUtility::normalise(zx, zy, zz);
    EXPECT_EQ(zx, 0.0f);
    EXPECT_EQ(zy, 1.0f);
    EXPECT_EQ(zz, 0.0f);

    // The int overload divides by the length and truncates: (0, 5) has length 5 and gives (0, 1).
    int ix = 0, iy = 5;
    MathUtility::normalise(ix, iy);
    EXPECT_EQ(ix, 0);
    EXPECT_EQ(iy, 1);
    int tx = 3, ty = 4; // 0.6 and 0.8 truncate to 0
    MathUtility::normalise(tx, ty);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 0);

    const float along[3] = {1.0f, 0.0f, 0.0f};
    const float across[3] = {0.0f, 2.0f, 0.0f};
    float cross[3];
    // The last argument chooses whether the product is normalised: x by 2y is (0, 0, 2) as it
    // stands and (0, 0, 1) normalised.
    MathUtility::crossProduct(along, across, cross, false);
    EXPECT_EQ(cross[2], 2.0f);
    MathUtility::crossProduct(along, across, cross, true);
    EXPECT_FLOAT_EQ(cross[2], 1.0f);
    EXPECT_EQ(cross[0], 0.0f);
}

// Angles run 256 steps to the turn; the upper half negates the lower.
TEST(MathUtility, AngleTablesReadEightBitAngles)
{
    MathUtility::buildAngleTables();
    ASSERT_TRUE(MathUtility::angleTablesBuilt());

    EXPECT_FLOAT_EQ(MathUtility::tableSin(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathUtility::tableSin(64.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathUtility::tableSin(192.0f), -1.0f);
    EXPECT_NEAR(MathUtility::tableSin(32.0f), std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(MathUtility::tableTan(32.0f), 1.0f, 1e-6f);
    // Fractional angles interpolate linearly between neighbouring entries, so 10.5 lands halfway
    // between 10 and 11.
    const float between = MathUtility::tableSin(10.5f);
    EXPECT_FLOAT_EQ(between, (MathUtility::tableSin(10.0f) + MathUtility::tableSin(11.0f)) / 2.0f);
    // Entry 128 is half a turn, where the sine is 0, so 127.5 gives half the sine at 127.
    EXPECT_NEAR(MathUtility::tableSin(127.5f), 0.5f * static_cast<float>(std::sin(127 * M_PI / 128)), 1e-6f);

    MathUtility::freeAngleTables();
    EXPECT_FALSE(MathUtility::angleTablesBuilt());
}
} // namespace

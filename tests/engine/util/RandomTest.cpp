/*
 * Tests the Random namespace and RandomClass, which draw ints, floats, doubles, 16.16 fixed values
 * and bools between limits, against RandomGenerator's sequence. The namespace keeps one seed,
 * generator and pair of limits for the whole program, so each test calls setSeed before drawing. A
 * RandomClass keeps limits of its own; without a source of its own it draws from the namespace's
 * sequence.
 */
#include "engine/util/Random.h"
#include "engine/util/RandomClass.h"
#include "engine/util/RandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

namespace
{
std::vector<int> drawInts(const int& count, const int& min, const int& max)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::nextInt(min, max));
    return values;
}

TEST(Random, IntsStayWithinTheLimitsAndReachBothEnds)
{
    Random::setSeed(1);
    struct Case
    {
        int min, max;
    };
    for (const Case& test : {Case{0, 128}, Case{0, 255}, Case{-3, 3}, Case{5, 5}})
    {
        SCOPED_TRACE(std::to_string(test.min) + ".." + std::to_string(test.max));
        // With 20000 draws every value in these ranges shows up, so the set's size must equal max
        // - min + 1, and {5, 5} must give only 5.
        const std::vector<int> values = drawInts(20000, test.min, test.max);
        const std::set<int> seen(values.begin(), values.end());
        EXPECT_EQ(*seen.begin(), test.min);
        EXPECT_EQ(*seen.rbegin(), test.max);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(test.max - test.min + 1));
    }
}

// Games are replayed from this sequence, so it must stay
// min + rand() % (max - min + 1) for a given seed, rand() being glibc's
// sequence as RandomGenerator gives it.
TEST(Random, SeededIntsFollowTheGlibcSequence)
{
    RandomGenerator rand(1234);
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back(rand.next() % 129);

    Random::setSeed(1234);

    EXPECT_EQ(drawInts(50, 0, 128), expected);
    EXPECT_EQ(Random::getSeed(), 1234);
}

TEST(Random, SameSeedReplaysTheSameSequenceThroughEitherFrontEnd)
{
    Random::setSeed(99);
    Random::setLimits(0, 128);
    std::vector<int> first;
    for (int i = 0; i < 30; ++i)
        first.push_back(Random::nextInt());

    // Without a source of its own, this RandomClass seeded with 99 must replay the 30 values the
    // namespace drew after the same seed.
    RandomClass generator(0, 128);
    generator.setSeed(99);
    std::vector<int> second;
    for (int i = 0; i < 30; ++i)
        second.push_back(generator.nextInt());

    EXPECT_EQ(first, second);
    EXPECT_EQ(generator.seed, 99);
    EXPECT_EQ(Random::getSeed(), 99);
}

TEST(Random, NamespaceLimitsApplyToTheLimitFreeCalls)
{
    Random::setSeed(5);
    Random::setLimits(10, 12);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(Random::nextInt());
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12}));

    // setMin and setMax change one limit each; the pair stays in force for later calls made
    // without limits.
    Random::setMin(-1);
    Random::setMax(0);
    seen.clear();
    for (int i = 0; i < 300; ++i)
        seen.insert(Random::nextInt());
    EXPECT_EQ(seen, (std::set<int>{-1, 0}));
}

TEST(Random, FloatsDoublesAndFixedStayWithinTheLimits)
{
    Random::setSeed(3);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 20000; ++i)
    {
        const float unit = Random::nextFloat(0, 1);
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const float value = Random::nextFloat(-5, 5);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const double wide = Random::nextDouble(-5, 5);
        ASSERT_GE(wide, -5.0);
        ASSERT_LE(wide, 5.0);
        // intValue is the raw 16.16 value, so limits 2 and 4 bound it to 131072..262144.
        const int fixed = Random::nextFixed(2, 4).intValue;
        ASSERT_GE(fixed, 2 * 65536);
        ASSERT_LE(fixed, 4 * 65536);
    }
    EXPECT_GE(lowest, -5.0f);
    EXPECT_LE(highest, 5.0f);
    EXPECT_LT(lowest, -4.9f) << "the draws should spread over the range";
    EXPECT_GT(highest, 4.9f);
}

TEST(Random, FloatsScaleTheSequenceByTwoToTheMinus31)
{
    const int raw = RandomGenerator(77).next();
    Random::setSeed(77);

    // The first draw for seed 77 scaled into 10..20 as min + (max - min) * raw / 2^31.
    EXPECT_FLOAT_EQ(Random::nextFloat(10, 20), 10.0f + 10.0f * static_cast<float>(raw) / 2147483648.0f);
}

TEST(Random, BoolIsTrueForEvenDraws)
{
    RandomGenerator rand(8);
    std::vector<bool> expected;
    // An even draw means true and an odd one false, one draw per bool.
    for (int i = 0; i < 40; ++i)
        expected.push_back(rand.next() % 2 == 0);

    Random::setSeed(8);
    std::vector<bool> drawn;
    for (int i = 0; i < 40; ++i)
        drawn.push_back(Random::nextBool());

    EXPECT_EQ(drawn, expected);
}

TEST(Random, ClockSeedReturnsTheTimeUsed)
{
    const int before = static_cast<int>(std::time(nullptr));
    const int seed = Random::randSeed();
    const int after = static_cast<int>(std::time(nullptr));

    // The seed is the clock in seconds, so it falls between the times read on either side of the
    // call.
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
}

TEST(RandomClass, DrawsWithinItsOwnLimits)
{
    Random::setSeed(21);
    // The namespace limits lie far from the object's, so a draw taken with the wrong pair would
    // show.
    Random::setLimits(1000, 2000);
    RandomClass generator(3, 7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(generator.nextInt());
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));

    generator.setLimits(-2, -2);
    EXPECT_EQ(generator.nextInt(), -2);

    generator.setMin(0);
    generator.setMax(1);
    for (int i = 0; i < 200; ++i)
    {
        const float value = generator.nextFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const double wide = generator.nextDouble();
        ASSERT_GE(wide, 0.0);
        ASSERT_LE(wide, 1.0);
        // Limits 0 and 1 give raw fixed values from 0 to 65536, that is 0x10000.
        const int fixed = generator.nextFixed().intValue;
        ASSERT_GE(fixed, 0);
        ASSERT_LE(fixed, 65536);
    }
}

// With a generator of its own, a source draws from it and its seed seeds
// it alone; the game's sequence goes on untouched, and copies share it.
TEST(RandomClass, ASourceOfItsOwnLeavesTheGamesSequenceAlone)
{
    Random::setSeed(31);
    RandomClass own(0, 128);
    own.source = std::make_shared<RandomGenerator>();
    own.setSeed(-77);
    // Draws alternate between own and this copy, so a copy with a separate generator would fall
    // out of step at i = 1.
    RandomClass copy = own;
    RandomGenerator expected(static_cast<unsigned>(-77));
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ((i % 2 == 0 ? own : copy).nextInt(), expected.next() % 129) << i;
        // nextFloat takes one draw from the source, matched by the extra expected.next() so both
        // stay in step.
        own.nextFloat();
        expected.next();
    }
    EXPECT_EQ(own.seed, -77);
    EXPECT_EQ(Random::getSeed(), 31);
    RandomGenerator game(31);
    // Nothing drew from the game's generator since seeding 31, so its next value is the first for
    // that seed.
    EXPECT_EQ(Random::generator().next(), game.next());
}
} // namespace

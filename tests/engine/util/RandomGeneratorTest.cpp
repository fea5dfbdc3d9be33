#include "engine/util/RandomGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace
{
// What glibc's rand() gives after srand(seed): the first five numbers and
// the thousandth. Every score file and replay rests on this sequence, so
// it is kept here for machines whose C library is another.
struct Known
{
    unsigned seed;
    std::array<int, 5> first;
    int thousandth;
};
const Known KNOWN[] = {
    {0u, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}, 1143565421},
    {1u, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}, 1143565421},
    {5u, {590011675, 99788765, 2131925610, 171864072, 317159276}, 1206662369},
    {1234u, {479142414, 465566339, 961126155, 1057886067, 1222702060}, 702791058},
    {20240611u, {1744418191, 1044225876, 971811359, 791937524, 352501271}, 302384473},
    {2147483647u, {1065668062, 2142264300, 1066566375, 1064012770, 2141034222}, 1698607095},
    {2147483648u, {1336741213, 1210407648, 1447044896, 337392383, 82502902}, 193932953},
    {4294967295u, {254925627, 1205188300, 366127624, 1401405153, 76053476}, 1892540048},
    // A negative seed byte of the score file, sign-extended.
    {static_cast<unsigned>(-77), {1894999280, 1434052633, 363032492, 1771667586, 106691976}, 1730137988},
};
} // namespace

TEST(RandomGenerator, GivesGlibcsSequenceForKnownSeeds)
{
    for (const Known& known : KNOWN)
    {
        SCOPED_TRACE(known.seed);
        RandomGenerator generator(known.seed);
        for (const int expected : known.first)
            EXPECT_EQ(generator.next(), expected);
        for (int n = 5; n < 999; ++n)
            generator.next();
        EXPECT_EQ(generator.next(), known.thousandth);
    }
}

TEST(RandomGenerator, ReseedingStartsTheSequenceOverAndUnseededIsSeedOne)
{
    RandomGenerator generator(1234);
    std::vector<int> first;
    for (int n = 0; n < 100; ++n)
        first.push_back(generator.next());
    generator.seed(99);
    generator.next();
    generator.seed(1234);
    for (const int expected : first)
        ASSERT_EQ(generator.next(), expected);

    RandomGenerator unseeded;
    EXPECT_EQ(unseeded.next(), KNOWN[1].first[0]);
}

#ifdef __GLIBC__
// Where the C library is glibc, its own rand() is the reference: many
// seeds spread over the whole unsigned range, each far into its sequence.
TEST(RandomGenerator, MatchesTheCLibrarysRandForManySeeds)
{
    for (unsigned n = 0; n < 3000; ++n)
    {
        const unsigned seed = n < 1000 ? n : n * 2654435761u;
        std::srand(seed);
        RandomGenerator generator(seed);
        const int draws = n % 100 == 0 ? 100000 : 200;
        for (int d = 0; d < draws; ++d)
        {
            const int expected = std::rand();
            const int drawn = generator.next();
            if (drawn != expected)
            {
                ADD_FAILURE() << "seed " << seed << ", draw " << d << ": " << drawn << " where rand() gives "
                              << expected;
                break;
            }
        }
    }
}
#endif

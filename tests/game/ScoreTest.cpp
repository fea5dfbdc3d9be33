/*
 * Checks the score keeper: it starts at zero with a multiplier of one, adds each change times the
 * current multiplier, and lets the multiplier be raised by one or set outright.
 */
#include "game/Score.h"

#include <gtest/gtest.h>

TEST(ScoreTest, StartsAtNothingTimesOne)
{
    const Score score;
    EXPECT_EQ(score.getScore(), 0);
    EXPECT_EQ(score.getMultiplier(), 1);
}

TEST(ScoreTest, PointsCountTimesTheMultiplier)
{
    struct Case
    {
        int multiplier;
        int points;
        int score;
    };
    // Zero and negative multipliers and negative points give plain integer products, with nothing
    // clamped.
    const Case cases[] = {{1, 3, 3}, {4, 3, 12}, {4, -3, -12}, {0, 5, 0}, {-2, 5, -10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.points << " x " << c.multiplier);
        Score score;
        score.setMultiplier(c.multiplier);
        score.changeScore(c.points);
        EXPECT_EQ(score.getScore(), c.score);
        EXPECT_EQ(score.getMultiplier(), c.multiplier);
    }
}

TEST(ScoreTest, SplitsRaiseTheMultiplierAndABiteSetsItBack)
{
    Score score;
    score.changeScore(2);
    score.increaseMultiplier();
    score.increaseMultiplier();
    // Two raises take the multiplier from 1 to 3, so 2 + 4 x 3 gives 14; once it is set back to 1,
    // three more points give 17.
    score.changeScore(4);
    EXPECT_EQ(score.getMultiplier(), 3);
    EXPECT_EQ(score.getScore(), 14);
    score.setMultiplier(1);
    score.changeScore(3);
    EXPECT_EQ(score.getScore(), 17);
}

/*
 * Tests that InvincibilityManager keeps a flag and a timer for each index, ends a flag on the
 * first update at or past its limit and restarts that timer, and reports indices beyond its size
 * as never invincible. The fixture sets an 80 ms limit with three indices, and each test ages one
 * timer.
 */
#include "game/InvincibilityManager.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

namespace
{
const unsigned PLAY_LIMIT_MS = 80;

// Time is driven by moving a timer's start back instead of sleeping.
class InvincibilityManagerTest : public ::testing::Test
{
protected:
    // The manager's timers need SDL's timer subsystem, so it is started once for the suite and
    // quit after it.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_TIMER); }

    void SetUp() override
    {
        manager.setInvincibilityLimit(PLAY_LIMIT_MS);
        // Indices 0 to 2 exist; index 3 is the first out of range.
        manager.resize(3);
    }

    // Subtracting from the start makes the timer read that much more elapsed: age(2, 80) just
    // after setting reads about 80, the limit itself.
    void age(const unsigned& index, const int& ms) { manager.timers[index].startTicks -= ms; }

    InvincibilityManager manager;
};
} // namespace

TEST_F(InvincibilityManagerTest, StartsWithALimitOfTwoSecondsAndNobodyInvincible)
{
    const InvincibilityManager fresh;
    EXPECT_EQ(fresh.invincibilityLimit, 2000u);
    EXPECT_TRUE(fresh.flags.empty());
    EXPECT_FALSE(fresh.getIsInvincible(0));
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_FALSE(manager.getIsInvincible(i));
}

TEST_F(InvincibilityManagerTest, AFlagLastsUntilAnUpdateAtTheLimit)
{
    struct Case
    {
        int elapsedMs;
        bool stillInvincible;
    };
    // Well below the limit, so that a slow machine cannot end a flag early.
    const Case cases[] = {{0, true}, {50, true}, {80, false}, {500, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.elapsedMs);
        manager.setIsInvincible(2);
        EXPECT_TRUE(manager.getIsInvincible(2));
        age(2, c.elapsedMs);
        manager.update();
        EXPECT_EQ(manager.getIsInvincible(2), c.stillInvincible);
        EXPECT_FALSE(manager.getIsInvincible(1));
    }
}

TEST_F(InvincibilityManagerTest, UpdateRestartsTheTimerOfAnEndedFlag)
{
    manager.setIsInvincible(0);
    age(0, 1000);
    manager.update();
    ASSERT_FALSE(manager.getIsInvincible(0));
    EXPECT_TRUE(manager.timers[0].isStarted());
    EXPECT_LT(manager.timers[0].getScaledTicks(), 1000);
}

TEST_F(InvincibilityManagerTest, SettingAgainStartsTheTimeAfresh)
{
    manager.setIsInvincible(1);
    // The two ages total 140 ms, past the 80 ms limit, but the second set starts the time afresh,
    // so only 70 ms count.
    age(1, 70);
    manager.setIsInvincible(1);
    age(1, 70);
    manager.update();
    EXPECT_TRUE(manager.getIsInvincible(1));
}

TEST_F(InvincibilityManagerTest, IndicesDroppedByAResizeComeBackVulnerable)
{
    manager.setIsInvincible(1);
    manager.setIsInvincible(2);
    manager.resize(1);
    // Growing back yields fresh, unstarted entries, not the dropped ones.
    manager.resize(3);
    EXPECT_FALSE(manager.getIsInvincible(1));
    EXPECT_FALSE(manager.getIsInvincible(2));
    EXPECT_FALSE(manager.timers[2].isStarted());
}

TEST_F(InvincibilityManagerTest, IndicesPastTheSizeAreNeverInvincible)
{
    manager.setIsInvincible(3);
    // A huge index is set and read without the flags growing.
    manager.setIsInvincible(4000000000u);
    EXPECT_FALSE(manager.getIsInvincible(3));
    EXPECT_FALSE(manager.getIsInvincible(4000000000u));
    EXPECT_EQ(manager.flags.size(), 3u);
}

/*
 * Checks the Clock's replaceable tick source: Timer and the Engine's frame limiter read an
 * installed source, a null source falls back to SDL_GetTicks, and a HeldPass freezes getTicks
 * while sourceTicks moves on. TearDown undoes any hold and source so each test starts on SDL's
 * clock.
 */
#include "engine/core/Clock.h"

#include "engine/core/Engine.h"
#include "engine/core/Timer.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

namespace
{
class ClockTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0); }
    void TearDown() override
    {
        // The sources capture a test's local `now` by reference, so the hold and the source must
        // be dropped before that local is gone.
        Clock::release();
        Clock::setSource(nullptr);
        SDL_Quit();
    }
};

TEST_F(ClockTest, TimersAndTheFrameLimiterReadAnInstalledSource)
{
    unsigned now = 500000;
    Clock::setSource([&now] { return now; });
    Timer timer(TIMER_60FPS);
    timer.start();
    EXPECT_EQ(timer.startTicks, 500000);

    now += 33;
    // With 1000/60 ≈ 16.67 ms per tick, 33 ms is 1.98 ticks and reads as 1, while 34 ms is 2.04
    // and reads as 2.
    EXPECT_EQ(timer.getScaledTicks(), 1);
    now += 1;
    EXPECT_EQ(timer.getScaledTicks(), 2);

    EXPECT_EQ(Engine::timeRemaining(16), 0u) << "sets the deadline 16 ms ahead";
    now += 10;
    EXPECT_EQ(Engine::timeRemaining(16), 6u);
}

TEST_F(ClockTest, AnEmptySourceGivesSdlsClockBack)
{
    Clock::setSource([] { return 123456789u; });
    ASSERT_EQ(Clock::getTicks(), 123456789u);

    Clock::setSource(nullptr);
    const unsigned before = SDL_GetTicks();
    const unsigned read = Clock::getTicks();
    EXPECT_GE(read, before);
    EXPECT_LE(read, SDL_GetTicks());
}
// The loop holds the clock through a pass: every reading in it gives the
// time the pass began, while the source moves on.
TEST_F(ClockTest, AHeldClockGivesOneTimeUntilItIsLetGo)
{
    unsigned now = 1000;
    Clock::setSource([&now] { return now; });
    {
        // The hold takes the source's time at construction, here 1000, and lets it go when the
        // scope ends.
        const Clock::HeldPass pass;
        Timer timer(TIMER_MILLISECONDS);
        timer.start();
        now += 40;
        EXPECT_EQ(Clock::getTicks(), 1000u);
        EXPECT_EQ(Clock::sourceTicks(), 1040u);
        EXPECT_EQ(timer.getScaledTicks(), 0);

        Clock::hold(700);
        EXPECT_EQ(Clock::getTicks(), 700u) << "held again at another time";
    }
    EXPECT_FALSE(Clock::isHeld());
    EXPECT_EQ(Clock::getTicks(), 1040u);
}
} // namespace

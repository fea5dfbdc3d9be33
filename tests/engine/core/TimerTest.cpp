/*
 * Checks how Timer turns elapsed SDL ticks into counts in the unit of its mode. It covers the
 * per-mode scaler, truncated counts, the zero reading of a stopped timer, switching modes while
 * running, and restarting. The helper countAfter avoids real waits by writing the public
 * startTicks field directly. It re-reads when the clock ticks mid-measurement, so every expected
 * count is exact.
 */
#include "engine/core/Timer.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

namespace
{
class TimerTest : public ::testing::Test
{
protected:
    // SDL_GetTicks, which both Timer and countAfter read, needs the timer subsystem initialised.
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0); }
    void TearDown() override { SDL_Quit(); }

    // The count of a running timer started elapsedMs ago. The start time is
    // set back rather than waited for; the read is repeated until the clock
    // did not tick during it.
    static int countAfter(Timer& timer, const int& elapsedMs)
    {
        // A timer that is not started reads 0 whatever startTicks holds, as the fresh-timer test
        // shows, so it must be running before startTicks is moved.
        if (!timer.isStarted())
            timer.start();
        for (;;)
        {
            const Uint32 before = SDL_GetTicks();
            // Placing the start exactly elapsedMs before the current tick makes the elapsed time
            // that getScaledTicks sees equal elapsedMs, provided the clock has not moved since.
            timer.startTicks = static_cast<int>(before) - elapsedMs;
            const int count = timer.getScaledTicks();
            // If the tick changed between the two reads, getScaledTicks may have seen elapsedMs +
            // 1, so the measurement is taken again.
            if (SDL_GetTicks() == before)
                return count;
        }
    }
};

TEST_F(TimerTest, ScalersOfEveryMode)
{
    struct Case
    {
        int mode;
        float scaler;
    };
    // Modes are given by their integer values, and the scaler is milliseconds per unit. For the
    // frame-rate modes it is 1000 / mode, so 60 gives 16.666666. The values 7 and 0 expect the
    // same 1000 as mode 1.
    const Case cases[] = {
        {1, 1000.0f},    {2, 60000.0f},     {3, 3600000.0f},   {10, 100.0f}, {15, 66.666664f},  {30, 33.333332f},
        {50, 20.0f},     {60, 16.666666f},  {100, 10.0f},      {1000, 1.0f}, {7, 1000.0f},      {0, 1000.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mode);
        EXPECT_FLOAT_EQ(Timer::calcScaler(static_cast<TimerScalers>(test.mode)), test.scaler);
    }
}

TEST_F(TimerTest, CountsInTheUnitsOfItsMode)
{
    struct Case
    {
        TimerScalers mode;
        int elapsedMs;
        int count;
    };
    // Counts are elapsed / scaler truncated. At 60 fps, 33 ms gives 1.98, so 1; 34 ms gives 2.04,
    // so 2; 16 ms gives 0. At 100 fps, 29 ms gives 2.9, so 2. In minutes, 119999 ms stays 1.
    const Case cases[] = {
        {TIMER_60FPS, 33, 1},         {TIMER_60FPS, 34, 2},       {TIMER_60FPS, 16, 0},
        {TIMER_60FPS, 17, 1},         {TIMER_MILLISECONDS, 0, 0}, {TIMER_MILLISECONDS, 1234, 1234},
        {TIMER_SECONDS, 1999, 1},     {TIMER_SECONDS, 2000, 2},   {TIMER_MINUTES, 119999, 1},
        {TIMER_30FPS, 100, 3},        {TIMER_15FPS, 200, 3},      {TIMER_100FPS, 29, 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mode) + " after " + std::to_string(test.elapsedMs) + " ms");
        Timer timer;
        timer.setMode(test.mode);
        EXPECT_EQ(countAfter(timer, test.elapsedMs), test.count);
    }
}

TEST_F(TimerTest, FreshTimerCountsMillisecondsAndReportsZeroUntilStarted)
{
    Timer timer;
    EXPECT_EQ(timer.mode, TIMER_MILLISECONDS);
    EXPECT_FLOAT_EQ(timer.scaler, 1.0f);
    EXPECT_FALSE(timer.isStarted());

    for (const TimerScalers mode : {TIMER_MILLISECONDS, TIMER_SECONDS, TIMER_60FPS})
    {
        timer.setMode(mode);
        // Were the timer running, this would be 100 s of elapsed time, so a nonzero count could
        // only come from ignoring the stopped state.
        timer.startTicks = -100000; // long ago, were it running
        EXPECT_EQ(timer.getScaledTicks(), 0) << "mode " << mode;
    }
}

TEST_F(TimerTest, ChangingTheModeRescalesTheRunningCount)
{
    Timer timer;
    EXPECT_EQ(countAfter(timer, 3500), 3500);
    // Kept to prove that setMode changes only the scale, not the start or the running state.
    const int startTicks = timer.startTicks;

    timer.setMode(TIMER_SECONDS);
    EXPECT_EQ(timer.startTicks, startTicks);
    EXPECT_TRUE(timer.isStarted());
    // The same 3500 ms reads 3 in seconds, and 3500 / 16.666666 = 210 at 60 fps.
    EXPECT_EQ(countAfter(timer, 3500), 3);

    timer.setMode(TIMER_60FPS);
    EXPECT_EQ(countAfter(timer, 3500), 210);
}

TEST_F(TimerTest, RestartingCountsFromNow)
{
    Timer timer(TIMER_MILLISECONDS);
    countAfter(timer, 5000);

    timer.start();

    // Without the restart the count would be at least 5000; the 1000 ms bound leaves room for a
    // slow run.
    EXPECT_LT(timer.getScaledTicks(), 1000);
}
} // namespace

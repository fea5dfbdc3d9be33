/*
 * Counts elapsed Clock ticks from start, adds offsetTicks, and divides the total by a per-mode
 * scaler in milliseconds per unit. A paused timer returns its stored pausedTicks scaled instead,
 * and an unstarted one returns zero.
 */
#include "engine/core/Timer.h"

#include "engine/core/Clock.h"

Timer::Timer() : Timer(TIMER_MILLISECONDS) {}

Timer::Timer(const TimerScalers& mode)
    : mode(mode), startTicks(0), pausedTicks(0), offsetTicks(0), paused(false), started(false),
      scaler(calcScaler(mode))
{
}

float Timer::calcScaler(const TimerScalers& mode)
{
    switch (mode)
    {
    case TIMER_MINUTES: return 60000.0f;
    case TIMER_HOURS: return 3600000.0f;
    case TIMER_10FPS: return 100.0f;
    case TIMER_15FPS: return 1000.0f / 15.0f;
    case TIMER_30FPS: return 1000.0f / 30.0f;
    case TIMER_50FPS: return 20.0f;
    case TIMER_60FPS: return 1000.0f / 60.0f;
    case TIMER_100FPS: return 10.0f;
    case TIMER_MILLISECONDS: return 1.0f;
    case TIMER_SECONDS:
    // An unknown mode falls back to seconds.
    default: return 1000.0f;
    }
}

void Timer::start()
{
    started = true;
    paused = false;
    startTicks = static_cast<int>(Clock::getTicks());
}

int Timer::getScaledTicks() const
{
    if (!started)
        return 0;
    // While paused the clock is not read, so the value stays frozen.
    if (paused)
        return static_cast<int>(static_cast<float>(pausedTicks) / scaler);
    const int elapsed = static_cast<int>(Clock::getTicks()) + offsetTicks - startTicks;
    // Example: 1000 elapsed ticks at TIMER_30FPS divide by 33.33 to give 30; the cast truncates
    // toward zero.
    return static_cast<int>(static_cast<float>(elapsed) / scaler);
}

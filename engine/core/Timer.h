#pragma once

// Units a Timer counts in: seconds, minutes, hours, or frame periods
// (1/10 s up to 1/1000 s).
enum TimerScalers
{
    TIMER_SECONDS = 1,
    TIMER_MINUTES = 2,
    TIMER_HOURS = 3,
    TIMER_10FPS = 10,
    TIMER_15FPS = 15,
    TIMER_30FPS = 30,
    TIMER_50FPS = 50,
    TIMER_60FPS = 60,
    TIMER_100FPS = 100,
    TIMER_MILLISECONDS = 1000
};

// Time since it was started, in units of its mode. A small value type.
class Timer
{
public:
    Timer();
    explicit Timer(const TimerScalers& mode);

    // Milliseconds per unit of the mode.
    static float calcScaler(const TimerScalers& mode);

    // Changes the unit without restarting the count.
    void setMode(const TimerScalers& newMode)
    {
        mode = newMode;
        scaler = calcScaler(newMode);
    }
    void start();
    bool isStarted() const { return started; }
    int getScaledTicks() const;

    TimerScalers mode;
    int startTicks;
    int pausedTicks;
    int offsetTicks;
    bool paused;
    bool started;
    float scaler;
};

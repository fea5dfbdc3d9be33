#pragma once

#include <functional>

// The engine's clock: milliseconds since SDL started. Timers and the frame
// loop read the time here, so that a test or a replay can put a clock of
// its own in SDL's place and run the game's timed rules reproducibly.
//
// The clock can be held at one time: the engine's loop holds it through
// each of its passes, so that everything a state does in a pass sees the
// same time, and a recorded pass needs only that one time to be played
// back exactly.
namespace Clock
{
using Source = std::function<unsigned()>;

// The time held, or else the source's time.
unsigned getTicks();
// The source's time, whether the clock is held or not.
unsigned sourceTicks();
// An empty source gives SDL's clock back.
void setSource(Source source);

// Every reading gives `ticks` until the clock is released or held again.
void hold(const unsigned& ticks);
void release();
bool isHeld();

// Holds the clock at the source's time for as long as it lives, and lets
// it go again afterwards (also when it was held at another time since).
class HeldPass
{
public:
    HeldPass();
    ~HeldPass();
    HeldPass(const HeldPass&) = delete;
    HeldPass& operator=(const HeldPass&) = delete;
};
} // namespace Clock

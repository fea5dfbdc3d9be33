/*
 * Advances an animation's frame index by at most one frame per call, either forwards with looping
 * or back and forth. step picks the mode, and both modes ask periodElapsed, which restarts the
 * timer when a step is due. The caller's frame, loop count and reversing flag are changed in
 * place, and FrameStepRules selects how each drawable differs.
 */
#include "engine/graphics/FrameStepping.h"

#include "engine/core/Timer.h"

namespace FrameStepping
{
namespace
{
bool pastLastFrame(const int& frame, const unsigned& frameCount, const FrameStepRules& rules)
{
    if (rules.unsignedComparison)
        return static_cast<unsigned>(frame) > frameCount - 1;
    return frame > static_cast<int>(frameCount) - 1;
}

bool periodElapsed(Timer& timer)
{
    // A non-positive reading means no step is due yet, and the timer is left running.
    if (timer.getScaledTicks() <= 0)
        return false;
    timer.start();
    return true;
}

void stepForwards(Timer& timer, int& currentFrame, int& loops, bool& reversing, const unsigned& frameCount,
                  const FrameStepRules& rules)
{
    // periodElapsed is evaluated first, so a frozen animation still restarts its timer each period
    // without moving.
    if (periodElapsed(timer) && !rules.frozen)
        ++currentFrame;
    if (!pastLastFrame(currentFrame, frameCount, rules))
        return;
    // -1 loops endlessly; 0 or less otherwise holds the last frame; a positive count is spent per
    // wrap, e.g. loops 2 with 4 frames: frame 4 becomes 0 and loops becomes 1.
    if (loops == -1)
    {
        currentFrame = 0;
        if (rules.wrapSetsReversing)
            reversing = true;
    }
    else if (loops <= 0)
        currentFrame = static_cast<int>(frameCount) - 1;
    else
    {
        --loops;
        currentFrame = 0;
    }
}

void stepPingPong(Timer& timer, int& currentFrame, int& loops, bool& reversing, const unsigned& frameCount,
                  const FrameStepRules& rules)
{
    if (!reversing)
    {
        if (periodElapsed(timer))
            ++currentFrame;
        if (pastLastFrame(currentFrame, frameCount, rules))
        {
            reversing = true;
            // Turning holds the last frame: with 4 frames, a step to 4 is put back to 3 and the
            // next steps count down.
            currentFrame = static_cast<int>(frameCount) - 1;
        }
        return;
    }
    if (periodElapsed(timer))
        --currentFrame;
    if (currentFrame > 0)
        return;
    // Back at the first frame: the repeat count only counts down, playback
    // never rests. A one-frame animation turns at frame 0 and steps below
    // it; it is held at 0 instead of running off into negative frames.
    currentFrame = 0;
    if (loops > 0)
        --loops;
    reversing = false;
}
} // namespace

void step(Timer& timer, int& currentFrame, int& loops, bool& reversing, const bool& pingPong,
          const unsigned& frameCount, const FrameStepRules& rules)
{
    if (pingPong)
        stepPingPong(timer, currentFrame, loops, reversing, frameCount, rules);
    else
        stepForwards(timer, currentFrame, loops, reversing, frameCount, rules);
}
} // namespace FrameStepping

#pragma once

class Timer;

// The rules by which the two animated drawables differ.
struct FrameStepRules
{
    // Before its first render an Animation lets time pass without moving.
    bool frozen;
    // An AnimatedSprite's endless wrap also sets reversing.
    bool wrapSetsReversing;
    // An Animation compares its frame unsigned, so a negative frame is past
    // the end.
    bool unsignedComparison;
};

// The frame stepping shared by AnimatedSprite and Animation: at most one
// frame per call, the timer restarted at every step, so a slow caller
// slows the animation instead of skipping frames.
namespace FrameStepping
{
void step(Timer& timer, int& currentFrame, int& loops, bool& reversing, const bool& pingPong,
          const unsigned& frameCount, const FrameStepRules& rules);
} // namespace FrameStepping

#pragma once

#include <cstdint>

class BaseState;

// What one pass of the engine's loop does with its state, written once for
// live play (Engine) and for a recorded game played back (ReplayPlayer), so
// that the two cannot drift apart: which slots a frame, a paused frame and
// a loss of focus run, in which order, and the pause's two notices around
// them. The drivers decide only when a pass comes (the frame timer, or the
// recording) and run updateUnthrottled() before it: the loop on every pass,
// the player once before each frame it plays.
namespace StatePass
{
// A pass's kinds are REPLAY_PASS_KINDS: a frame, a paused frame, a loss of
// focus.

enum Result
{
    // The state is not in the mode the pass is for (paused for a frame, or
    // not paused for a paused frame): nothing ran.
    NOT_READY,
    // It ran, and there is nothing new to show: a loss of focus, or a
    // frame whose update asked for another state.
    RAN,
    // It ran and drew: the screen wants flipping.
    DREW
};

// Whether the state is in the mode a pass of that kind is for.
bool readyFor(const BaseState& state, const std::uint8_t& kind);
// The notice a pass of that kind comes after: for a paused frame the
// pause's start (onPauseStart) when the state has not had it, for a frame
// the pause's end (onPauseEnd) when it had the start. True when one was
// given.
bool giveNotice(BaseState& state, const std::uint8_t& kind);
// A pass of that kind: its notice when not given yet, then its slots.
Result run(BaseState& state, const std::uint8_t& kind);
} // namespace StatePass

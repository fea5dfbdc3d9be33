#pragma once

#include <cstdint>

// What the engine did with a recorded state in one pass of its loop.
enum REPLAY_PASS_KINDS : std::uint8_t
{
    // handleInput(), update() and render().
    PASS_FRAME = 0,
    // The paused slots.
    PASS_PAUSED_FRAME = 1,
    // The window lost the input focus.
    PASS_FOCUS_LOST = 2
};

// One pass of a replay: what ran, when by the engine's clock, and what the
// pad said after the state read it.
struct ReplayPass
{
    std::uint8_t kind = PASS_FRAME;
    // Milliseconds on the engine's clock.
    std::uint32_t time = 0;
    // The statuses of the pad's twelve controls, two bits each (0, 1 or 2),
    // UP in the lowest bits; see SimpleJoy::packStatuses.
    std::uint32_t pad = 0;

    bool operator==(const ReplayPass& other) const
    {
        return kind == other.kind && time == other.time && pad == other.pad;
    }
};

/*
 * Runs one pass of a state for both the live loop and replay playback. run first asks readyFor: a
 * frame skips a paused state, a paused frame skips a running one, and any other kind always runs.
 * Before the slots, giveNotice sends onPauseStart or onPauseEnd once per change of pause, tracked
 * in pauseNoticed. Any other kind is treated as a loss of focus.
 */
#include "engine/core/StatePass.h"

#include "engine/core/BaseState.h"
#include "engine/replay/ReplayPass.h"

namespace StatePass
{
bool readyFor(const BaseState& state, const std::uint8_t& kind)
{
    switch (kind)
    {
    case PASS_FRAME: return !state.paused;
    case PASS_PAUSED_FRAME: return state.paused;
    default: return true;
    }
}

bool giveNotice(BaseState& state, const std::uint8_t& kind)
{
    if (kind == PASS_PAUSED_FRAME && state.paused && !state.pauseNoticed)
    {
        state.onPauseStart();
        state.pauseNoticed = true;
        return true;
    }
    if (kind == PASS_FRAME && !state.paused && state.pauseNoticed)
    {
        state.onPauseEnd();
        state.pauseNoticed = false;
        return true;
    }
    return false;
}

Result run(BaseState& state, const std::uint8_t& kind)
{
    if (!readyFor(state, kind))
        return NOT_READY;
    // The notice comes before the slots, so onPauseEnd runs before the first unpaused handleInput.
    giveNotice(state, kind);
    switch (kind)
    {
    case PASS_FRAME:
        state.handleInput();
        state.update();
        // A state that asked to leave is not drawn again.
        if (state.changeRequested)
            return RAN;
        state.render();
        return DREW;
    case PASS_PAUSED_FRAME:
        state.handleInputPaused();
        state.updatePaused();
        state.renderPaused();
        return DREW;
    default:
        state.onFocusLost();
        return RAN;
    }
}
} // namespace StatePass

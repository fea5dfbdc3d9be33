/*
 * Checks StatePass, which drives one pass of a BaseState: a frame, a paused frame or a loss of
 * focus. SlotState records each slot call in order and can ask for a change of state during
 * update. The paused and pauseNoticed fields decide whether onPauseStart or onPauseEnd is due. run
 * returns DREW, RAN or NOT_READY. giveNotice gives a due notice on its own and reports whether it
 * gave one.
 */
#include "engine/core/StatePass.h"

#include "engine/core/BaseState.h"
#include "engine/replay/ReplayPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes down every slot called; its update may ask for another state.
class SlotState : public BaseState
{
public:
    void handleInput() override { calls.push_back("handleInput"); }
    void update() override
    {
        calls.push_back("update");
        // When update asks for a change, the pass stops before render and run returns RAN, not
        // DREW, as the "a frame that leaves" case shows.
        changeRequested = leavesInUpdate;
    }
    void render() override { calls.push_back("render"); }
    void handleInputPaused() override { calls.push_back("handleInputPaused"); }
    void updatePaused() override { calls.push_back("updatePaused"); }
    void renderPaused() override { calls.push_back("renderPaused"); }
    void onPauseStart() override { calls.push_back("onPauseStart"); }
    void onPauseEnd() override { calls.push_back("onPauseEnd"); }
    void onFocusLost() override { calls.push_back("onFocusLost"); }

    bool leavesInUpdate = false;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;
} // namespace

// Whoever drives it, the engine's loop or a replay, a pass of each kind
// runs these slots in this order, with the pause's notices once each.
TEST(StatePass, EachKindOfPassRunsItsSlotsWithThePausesNotices)
{
    // paused and noticed pick the notice that is due. A paused state whose pause is not yet
    // noticed gets onPauseStart, and a playing state whose pause is still noticed gets onPauseEnd.
    // A pass of the wrong kind for the state returns NOT_READY, calls nothing and leaves
    // pauseNoticed as it was.
    const struct
    {
        const char* what;
        std::uint8_t kind;
        bool paused, noticed, leaves;
        StatePass::Result result;
        Calls calls;
        bool noticedAfter;
    } cases[] = {
        {"a frame", PASS_FRAME, false, false, false, StatePass::DREW, {"handleInput", "update", "render"}, false},
        {"a frame after a pause", PASS_FRAME, false, true, false, StatePass::DREW,
         {"onPauseEnd", "handleInput", "update", "render"}, false},
        {"a frame that leaves", PASS_FRAME, false, false, true, StatePass::RAN, {"handleInput", "update"}, false},
        {"a frame while paused", PASS_FRAME, true, true, false, StatePass::NOT_READY, {}, true},
        {"the first paused frame", PASS_PAUSED_FRAME, true, false, false, StatePass::DREW,
         {"onPauseStart", "handleInputPaused", "updatePaused", "renderPaused"}, true},
        {"a later paused frame", PASS_PAUSED_FRAME, true, true, false, StatePass::DREW,
         {"handleInputPaused", "updatePaused", "renderPaused"}, true},
        {"a paused frame while playing", PASS_PAUSED_FRAME, false, false, false, StatePass::NOT_READY, {}, false},
        {"a loss of focus", PASS_FOCUS_LOST, true, true, false, StatePass::RAN, {"onFocusLost"}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlotState state;
        // Set on every case so that no case relies on BaseState's starting value.
        state.changeRequested = false;
        state.paused = c.paused;
        state.pauseNoticed = c.noticed;
        state.leavesInUpdate = c.leaves;
        EXPECT_EQ(StatePass::run(state, c.kind), c.result);
        EXPECT_EQ(state.calls, c.calls);
        EXPECT_EQ(state.pauseNoticed, c.noticedAfter);
    }
}

// The loop gives the pause's notices in passes of their own: each once.
TEST(StatePass, ANoticeIsGivenOnceAndOnlyWhenItIsDue)
{
    SlotState state;
    state.changeRequested = false;
    // Traced: not paused and not noticed, so nothing is due; once paused, the first paused pass
    // gives onPauseStart and the next gives nothing; after unpausing, the first frame gives
    // onPauseEnd once.
    EXPECT_FALSE(StatePass::giveNotice(state, PASS_FRAME)) << "no pause to end";
    state.paused = true;
    EXPECT_TRUE(StatePass::giveNotice(state, PASS_PAUSED_FRAME));
    EXPECT_FALSE(StatePass::giveNotice(state, PASS_PAUSED_FRAME));
    EXPECT_FALSE(StatePass::giveNotice(state, PASS_FRAME)) << "still paused";
    state.paused = false;
    EXPECT_TRUE(StatePass::giveNotice(state, PASS_FRAME));
    EXPECT_FALSE(StatePass::giveNotice(state, PASS_FRAME));
    // Both notices are recorded once, despite the repeated calls.
    EXPECT_EQ(state.calls, (Calls{"onPauseStart", "onPauseEnd"}));
}

// A state recorded through the engine's loop and played back into a new
// one: the new state sees every slot call the recorded one saw, in the
// same order, at the same times on its timers and with the same pad.

#include "engine/replay/ReplayPlayer.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorHandler.h"
#include "engine/core/Timer.h"
#include "engine/graphics/GFX.h"
#include "engine/replay/ReplayDecoder.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayRecorder.h"
#include "tests/support/KeyEvents.h"
#include "tests/support/WindowEvents.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Trace = std::vector<std::string>;

const unsigned RECORDED = 2;
const unsigned PLAYED = 3;
const unsigned AFTER = 4;
const int KEY_RIGHT = SDLK_RIGHT, KEY_START = SDLK_RETURN, KEY_B = SDLK_LALT;

// Writes each slot call with the milliseconds its timer shows and the pad
// it reads. START pauses and resumes, B while paused leaves, a loss of
// focus pauses. The pause notices come at other passes when played back,
// so they are written without a time.
class TraceState : public BaseState
{
public:
    TraceState(Trace& trace, const bool& pausesOnStart) : trace(trace), pausesOnStart(pausesOnStart)
    {
        timer.start();
    }

    void handleInput() override
    {
        input->update();
        if (input->isStart() && pausesOnStart)
        {
            paused = true;
            input->resetKeys();
        }
        note("handleInput");
    }
    void handleInputPaused() override
    {
        input->update();
        if (input->isStart())
            paused = false;
        else if (input->isB())
        {
            nextState = AFTER;
            changeRequested = true;
        }
        input->resetKeys();
        note("handleInputPaused");
    }
    void update() override { note("update"); }
    void updatePaused() override { note("updatePaused"); }
    void render() override { note("render"); }
    void renderPaused() override { note("renderPaused"); }
    void onPauseStart() override { trace.push_back("onPauseStart"); }
    void onPauseEnd() override { trace.push_back("onPauseEnd"); }
    void onFocusLost() override
    {
        paused = true;
        note("onFocusLost");
    }

private:
    void note(const std::string& slot)
    {
        trace.push_back(slot + " t=" + std::to_string(timer.getScaledTicks()) +
                        " pad=" + std::to_string(input->packStatuses()));
    }

    Trace& trace;
    bool pausesOnStart;
    Timer timer;
};

// Whoever watches: START pauses and resumes, B while paused stops.
class Viewer : public BaseState
{
public:
    void handleInput() override
    {
        input->update();
        if (input->isStart())
            paused = true;
        input->resetKeys();
    }
    void handleInputPaused() override
    {
        input->update();
        if (input->isStart())
            paused = false;
        else if (input->isB())
            changeRequested = true;
        input->resetKeys();
        ++pausedFrames;
    }
    void render() override {}
    void renderPaused() override {}

    int pausedFrames = 0;
};

class TraceEngine : public Engine
{
public:
    int init() override
    {
        GFX::setResolution(320, 240);
        return GFX::resetScreen();
    }

    void stateManagement() override
    {
        const unsigned id = currentState->nextState;
        currentState.reset();
        if (id == RECORDED)
        {
            recordNewState();
            currentState = std::make_unique<TraceState>(trace, true);
        }
        else if (id == PLAYED)
        {
            playBackIntoNewState(toPlay, pace, std::move(viewer));
            currentState = std::make_unique<TraceState>(trace, pausesOnStart);
        }
        else
            currentState = std::make_unique<BaseState>();
    }

    void recordingEnded(BaseState& state, const ReplayRecorder& recording) override
    {
        recorded.startTime = recording.startTime();
        recorded.passCount = recording.passCount();
        recorded.passes = recording.passes();
        recordedNext = state.nextState;
    }

    void playbackEnded(BaseState& state, const ReplayPlayer::Outcome& result) override
    {
        outcome = result;
        state.nextState = AFTER;
        state.changeRequested = true;
    }

    Trace trace;
    ReplayFile recorded;
    unsigned recordedNext = 0;
    ReplayFile toPlay;
    ReplayPlayer::Pace pace = ReplayPlayer::AT_ONCE;
    std::unique_ptr<BaseState> viewer;
    bool pausesOnStart = true;
    ReplayPlayer::Outcome outcome;
};

class ReplayPlayerTest : public ::testing::Test
{
protected:
    void TearDown() override { Clock::setSource(nullptr); }

    // A state played for a while through the loop, on a clock that moves
    // 9 ms a pass, so that frames and paused frames come as the loop
    // paces them: right, then a pause with START, the window left while
    // paused, resumed, left while playing, resumed, F11, then B leaves.
    ReplayFile record(Trace& trace)
    {
        unsigned now = 5000;
        Clock::setSource([&now] { return now; });
        TraceEngine engine;
        EXPECT_EQ(engine.tarnikInit(), TARNIK_OK);
        engine.setInitialState(RECORDED);
        const std::map<unsigned, std::function<void()>> script = {
            {10, [] { KeyEvents::pushKey(KEY_RIGHT, true); }},
            {30, [] { KeyEvents::pushKey(KEY_RIGHT, false); }},
            {40, [] { KeyEvents::pushKey(KEY_START, true); }},
            {41, [] { KeyEvents::pushKey(KEY_START, false); }},
            {60, [] { WindowEvents::pushWindowEvent(WindowEvents::WINDOW_FOCUS_LOST); }},
            {70, [] { KeyEvents::pushKey(KEY_START, true); }},
            {90, [] { WindowEvents::pushWindowEvent(WindowEvents::WINDOW_FOCUS_LOST); }},
            {100, [] { KeyEvents::pushKey(KEY_START, true); }},
            {110, [] { WindowEvents::pushKey(WindowEvents::SCANCODE_F11, true); }},
            {130, [] { KeyEvents::pushKey(KEY_START, true); }},
            {140, [] { KeyEvents::pushKey(KEY_B, true); }},
        };
        for (unsigned pass = 0; pass < 200 && engine.stateLoop(); ++pass)
        {
            const auto step = script.find(pass);
            if (step != script.end())
                step->second();
            now += 9;
            if (engine.recordedNext == AFTER)
                break;
        }
        GFX::setFullscreen(false);
        EXPECT_EQ(engine.recordedNext, AFTER) << "the state left, ending its recording";
        trace = engine.trace;
        return engine.recorded;
    }
};

TEST_F(ReplayPlayerTest, APlayedBackStateSeesWhatTheRecordedOneSaw)
{
    Trace recordedTrace;
    const ReplayFile recorded = record(recordedTrace);
    ASSERT_GT(recorded.passCount, 20u);
    EXPECT_EQ(recorded.startTime, 5000u);
    const auto seen = [&](const std::string& entry) {
        return std::count_if(recordedTrace.begin(), recordedTrace.end(),
                             [&](const std::string& line) { return line.find(entry) == 0; });
    };
    EXPECT_EQ(seen("onFocusLost"), 2);
    EXPECT_EQ(seen("onPauseStart"), 3);
    EXPECT_GT(seen("handleInput t=") + seen("renderPaused"), 10);
    EXPECT_GT(std::count_if(recordedTrace.begin(), recordedTrace.end(),
                            [](const std::string& line) { return line.find("pad=64") != std::string::npos; }),
              3)
        << "RIGHT was held";

    unsigned now = 90000;
    Clock::setSource([&now] { return now; });
    TraceEngine engine;
    ASSERT_EQ(engine.tarnikInit(), TARNIK_OK);
    engine.toPlay = recorded;
    engine.setInitialState(PLAYED);
    ASSERT_TRUE(engine.stateLoop());
    EXPECT_TRUE(engine.isPlayingBack());
    for (int pass = 0; pass < 1000 && engine.outcome.passCount == 0; ++pass)
        ASSERT_TRUE(engine.stateLoop());

    EXPECT_EQ(engine.trace, recordedTrace);
    EXPECT_TRUE(engine.outcome.playedThrough());
    EXPECT_EQ(engine.outcome.passesPlayed, recorded.passCount);
    EXPECT_TRUE(engine.outcome.stateAskedToChange);
    EXPECT_EQ(engine.outcome.stateNext, AFTER);
    EXPECT_FALSE(engine.isRecording()) << "nothing played back is recorded";

    ASSERT_TRUE(engine.stateLoop());
    EXPECT_FALSE(engine.isPlayingBack()) << "the game's choice of state comes next";
}

// Played back at the recorded pace, each pass comes as long after the
// start as it came when it was recorded; the viewer's pause holds the
// game back by as long, and its B stops the watching.
TEST_F(ReplayPlayerTest, AtTheRecordedPaceTheViewersPauseHoldsTheGameBack)
{
    Trace recordedTrace;
    const ReplayFile recorded = record(recordedTrace);

    unsigned now = 90000;
    Clock::setSource([&now] { return now; });
    TraceEngine engine;
    ASSERT_EQ(engine.tarnikInit(), TARNIK_OK);
    engine.toPlay = recorded;
    engine.pace = ReplayPlayer::RECORDED_PACE;
    auto viewer = std::make_unique<Viewer>();
    Viewer* watching = viewer.get();
    engine.viewer = std::move(viewer);
    engine.setInitialState(PLAYED);
    ASSERT_TRUE(engine.stateLoop());

    ReplayDecoder passes(recorded.passes);
    ReplayPass first;
    ASSERT_TRUE(passes.next(first));
    const unsigned firstFrame = first.time - recorded.startTime;
    ASSERT_EQ(first.kind, PASS_FRAME);
    ASSERT_LT(firstFrame, 60u);
    const auto playedAt = [&](const unsigned& ms) {
        now = 90000 + ms;
        engine.stateLoop();
        return engine.trace.size();
    };
    EXPECT_EQ(playedAt(firstFrame - 1), 0u);
    EXPECT_EQ(playedAt(firstFrame), 3u) << "handleInput, update, render of the first frame";

    // The viewer reads the pad before each pass it lets play.
    KeyEvents::pushKey(KEY_START, true);
    unsigned ms = firstFrame;
    while (!watching->paused && ms < firstFrame + 200)
        playedAt(++ms);
    ASSERT_TRUE(watching->paused);
    const std::size_t before = engine.trace.size();
    for (int frame = 0; frame < 20; ++frame)
        playedAt(ms += 50);
    EXPECT_EQ(engine.trace.size(), before) << "the game waits while the viewer pauses";
    EXPECT_GE(watching->pausedFrames, 19);
    KeyEvents::pushKey(KEY_START, true);
    playedAt(ms += 50);
    EXPECT_FALSE(watching->paused);
    EXPECT_EQ(engine.trace.size(), before);
    playedAt(ms += 1);
    EXPECT_GT(engine.trace.size(), before) << "the pass that was due when the viewer paused plays on";

    KeyEvents::pushKey(KEY_START, true);
    while (!watching->paused && ms < 5000)
        playedAt(++ms);
    KeyEvents::pushKey(KEY_B, true);
    playedAt(ms += 50);
    EXPECT_TRUE(engine.outcome.viewerStopped);
    EXPECT_FALSE(engine.outcome.playedThrough());
    EXPECT_EQ(engine.currentState->nextState, AFTER);
}

// A state that does not do what was recorded (here: START does not pause
// it) is found out at the first pass that cannot be played as recorded.
TEST_F(ReplayPlayerTest, AStateThatGoesItsOwnWayEndsThePlaying)
{
    Trace recordedTrace;
    const ReplayFile recorded = record(recordedTrace);

    unsigned now = 90000;
    Clock::setSource([&now] { return now; });
    TraceEngine engine;
    ASSERT_EQ(engine.tarnikInit(), TARNIK_OK);
    engine.toPlay = recorded;
    engine.pausesOnStart = false;
    engine.setInitialState(PLAYED);
    for (int pass = 0; pass < 1000 && engine.outcome.passCount == 0; ++pass)
        ASSERT_TRUE(engine.stateLoop());
    EXPECT_TRUE(engine.outcome.diverged);
    EXPECT_FALSE(engine.outcome.playedThrough());
    EXPECT_LT(engine.outcome.passesPlayed, recorded.passCount);
}
} // namespace

#include "engine/replay/ReplayPlayer.h"

#include "engine/core/Clock.h"
#include "engine/core/StatePass.h"
#include "engine/replay/ReplayFile.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <utility>

namespace
{
// The engine's loop sleeps at most this long at a time, so the window
// keeps answering.
const unsigned LONGEST_SLEEP_MS = 16;
// While paused, the loop runs a paused frame about every 50 ms.
const unsigned PAUSED_FRAME_MS = 50;
// A pass later than this (a slow machine, a sleeping laptop) is played at
// once and the passes after it keep their spacing from it, rather than
// hurrying through everything missed.
const unsigned MOST_LATE_MS = 250;
// How long the last picture of a watched game stays.
const unsigned LAST_LOOK_MS = 1500;

void sleepUpTo(const unsigned& ms)
{
    SDL_Delay(std::min(ms, LONGEST_SLEEP_MS));
}
} // namespace

ReplayPlayer::ReplayPlayer(const ReplayFile& file, const Pace& pace, std::unique_ptr<BaseState> viewer)
    : packed(file.passes), decoder(packed), pace(pace), viewer(std::move(viewer)), replayPad(*this),
      recordedStart(file.startTime), havePass(false), finished(false), anchorReal(0), anchorRecorded(file.startTime),
      viewerPausedAt(0), lastViewerFrame(0), lastLookUntil(0), lastLook(false)
{
    result.passCount = file.passCount;
}

void ReplayPlayer::begin(SimpleJoy* enginePad)
{
    const unsigned now = Clock::sourceTicks();
    Clock::hold(now);
    anchorReal = now;
    anchorRecorded = recordedStart;
    if (!viewer)
        return;
    viewer->setSimpleJoy(enginePad);
    viewer->init();
    viewer->changeRequested = false;
}

void ReplayPlayer::viewerLeft()
{
    if (viewer && !finished)
    {
        Clock::hold(Clock::sourceTicks());
        viewer->onFocusLost();
    }
}

ReplayPlayer::Step ReplayPlayer::step(BaseState& state)
{
    if (finished)
        return ENDED;
    const unsigned now = Clock::sourceTicks();
    if (lastLook)
    {
        if (now < lastLookUntil)
        {
            sleepUpTo(lastLookUntil - now);
            return WAITED;
        }
        finish();
        return ENDED;
    }
    if (viewer && viewer->paused)
        return stepViewerPaused(now);
    resumeIfViewerResumed(now);

    if (!havePass && !decoder.next(current))
    {
        finish();
        return ENDED;
    }
    havePass = true;
    if (waitForPass(now))
        return WAITED;
    if (viewer && current.kind != PASS_FOCUS_LOST)
    {
        Clock::hold(now);
        viewer->handleInput();
        if (viewerStops())
            return ENDED;
        if (viewer->paused)
            return WAITED;
    }
    havePass = false;
    const bool drew = play(state);
    if (drew && viewer)
    {
        Clock::hold(now);
        viewer->render();
    }
    if (state.changeRequested || state.quitRequested || result.diverged)
    {
        noteWhatTheStateAsked(state);
        result.leftEarly = result.passesPlayed < result.passCount;
        if (pace != RECORDED_PACE || !viewer)
        {
            finish();
            return ENDED;
        }
        lastLook = true;
        lastLookUntil = now + LAST_LOOK_MS;
    }
    return drew ? DREW : WAITED;
}

ReplayPlayer::Step ReplayPlayer::stepViewerPaused(const unsigned& now)
{
    if (!viewer->pauseNoticed)
    {
        Clock::hold(now);
        viewer->onPauseStart();
        viewer->pauseNoticed = true;
        viewerPausedAt = now;
        lastViewerFrame = now - PAUSED_FRAME_MS;
    }
    if (now - lastViewerFrame < PAUSED_FRAME_MS)
    {
        sleepUpTo(PAUSED_FRAME_MS - (now - lastViewerFrame));
        return WAITED;
    }
    lastViewerFrame = now;
    Clock::hold(now);
    viewer->handleInputPaused();
    viewer->updatePaused();
    viewer->renderPaused();
    return viewerStops() ? ENDED : DREW;
}

// The recorded game waited while the viewer paused: its passes fall due as
// much later.
void ReplayPlayer::resumeIfViewerResumed(const unsigned& now)
{
    if (!viewer || !viewer->pauseNoticed)
        return;
    Clock::hold(now);
    viewer->onPauseEnd();
    viewer->pauseNoticed = false;
    anchorReal += now - viewerPausedAt;
}

bool ReplayPlayer::viewerStops()
{
    if (!viewer->changeRequested && !viewer->quitRequested)
        return false;
    result.viewerStopped = viewer->changeRequested;
    result.viewerQuit = viewer->quitRequested;
    finish();
    return true;
}

// True while the current pass is not yet due; it sleeps a little then.
bool ReplayPlayer::waitForPass(const unsigned& now)
{
    if (pace == AT_ONCE)
        return false;
    const unsigned due = anchorReal + (current.time - anchorRecorded);
    if (static_cast<int>(now - due) < 0)
    {
        sleepUpTo(due - now);
        return true;
    }
    if (now - due > MOST_LATE_MS)
    {
        anchorReal = now;
        anchorRecorded = current.time;
    }
    return false;
}

// One recorded pass, run as the loop runs a pass of its kind; true when
// it drew. The pause's notices, which the loop gives in passes that are
// not recorded, come just before the frame that follows them.
bool ReplayPlayer::play(BaseState& state)
{
    Clock::hold(current.time);
    ++result.passesPlayed;
    if (!StatePass::readyFor(state, current.kind))
    {
        result.diverged = true;
        return false;
    }
    if (current.kind != PASS_FOCUS_LOST)
    {
        StatePass::giveNotice(state, current.kind);
        state.updateUnthrottled();
    }
    return StatePass::run(state, current.kind) == StatePass::DREW;
}

void ReplayPlayer::noteWhatTheStateAsked(const BaseState& state)
{
    result.stateAskedToChange = state.changeRequested;
    result.stateNext = state.nextState;
    result.stateAskedToQuit = state.quitRequested;
}

void ReplayPlayer::finish()
{
    finished = true;
    lastLook = false;
}

#pragma once

#include "engine/core/BaseState.h"
#include "engine/input/SimpleJoy.h"
#include "engine/replay/ReplayDecoder.h"
#include "engine/replay/ReplayPass.h"

#include <cstdint>
#include <memory>
#include <string>

class ReplayFile;

// Plays a recorded state back into a new state of the same kind, pass by
// pass, as the engine's loop ran it: each pass through the routine the
// loop runs a pass with (StatePass), so the same slots in the same order
// (the pause notices as the loop gives them), with the engine's clock held
// at the recorded time of each pass and the state reading a pad of its
// own that says what the recorded pad said. The state must have been made
// and started with the clock at the recording's start time.
//
// Who watches has a state of their own, the viewer, on the engine's pad:
// it reads the pad before each frame and may pause the watching (START)
// or stop it; while it is paused the recorded game waits, and its paused
// slots run instead. Nothing the viewer does reaches the played state.
// The viewer is optional; a replay checked without being shown has none.
//
// A state's unthrottled slot runs once before each of its frames rather
// than on every pass of the loop, so it must not change what is played.
class ReplayPlayer : public SimpleJoy::Feed
{
public:
    enum Pace
    {
        // Each pass when it is due, as long after the start as it came.
        RECORDED_PACE,
        // Every pass at once, as fast as the machine goes.
        AT_ONCE
    };

    // What a step of the player did.
    enum Step
    {
        WAITED,
        // Something was drawn: the screen wants flipping.
        DREW,
        ENDED
    };

    struct Outcome
    {
        std::uint32_t passesPlayed = 0;
        std::uint32_t passCount = 0;
        // The state did not run as recorded: it was paused for a recorded
        // frame, or not paused for a recorded paused frame.
        bool diverged = false;
        // The played state asked to change or to end the program with
        // passes still to play.
        bool leftEarly = false;
        // The viewer asked to stop watching (its changeRequested) or to
        // end the program (its quitRequested).
        bool viewerStopped = false;
        bool viewerQuit = false;
        // What the played state itself asked for when the playing ended:
        // how the game played back ended.
        bool stateAskedToChange = false;
        unsigned stateNext = 0;
        bool stateAskedToQuit = false;

        // Every pass was played as recorded.
        bool playedThrough() const { return passesPlayed == passCount && !diverged && !leftEarly; }
    };

    ReplayPlayer(const ReplayFile& file, const Pace& pace, std::unique_ptr<BaseState> viewer);
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // The pad the played state reads.
    SimpleJoy& pad() { return replayPad; }
    std::uint32_t startTime() const { return recordedStart; }
    // The played state has been made and started: the viewer starts on
    // the engine's pad, and the recorded time starts to run.
    void begin(SimpleJoy* enginePad);
    // One pass of the engine's loop: plays the next pass when it is due,
    // runs the viewer's paused slots while it is paused, or waits a little.
    Step step(BaseState& state);
    // The window lost the focus: a viewer pauses, as a player would.
    void viewerLeft();
    bool ended() const { return finished; }
    const Outcome& outcome() const { return result; }

    std::uint32_t statuses() override { return current.pad; }

private:
    Step stepViewerPaused(const unsigned& now);
    void resumeIfViewerResumed(const unsigned& now);
    bool viewerStops();
    bool waitForPass(const unsigned& now);
    bool play(BaseState& state);
    void finish();
    void noteWhatTheStateAsked(const BaseState& state);

    // The bytes the decoder reads; declared before it.
    std::string packed;
    ReplayDecoder decoder;
    Pace pace;
    std::unique_ptr<BaseState> viewer;
    SimpleJoy replayPad;
    std::uint32_t recordedStart;
    Outcome result;
    ReplayPass current;
    // `current` is read and waits to be played.
    bool havePass;
    bool finished;
    // The recorded time `anchorRecorded` falls due at `anchorReal` on the
    // engine's clock; a pause of the viewer moves the anchor on.
    unsigned anchorReal;
    std::uint32_t anchorRecorded;
    unsigned viewerPausedAt;
    unsigned lastViewerFrame;
    // After the last pass the picture stays a moment before the watching
    // ends, until this time.
    unsigned lastLookUntil;
    bool lastLook;
};

#pragma once

#include "engine/core/BaseState.h"
#include "engine/core/Timer.h"
#include "engine/input/SimpleJoy.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayRecorder.h"
#include "engine/script/Variable.h"

#include <memory>
#include <string>
#include <vector>

// The id of the engine's idle placeholder state.
const unsigned STATE_BASE = 1;

// What the command line asks of a replay file: to be watched, or to be
// played headless as fast as the machine allows and checked.
enum REPLAY_OPTIONS
{
    REPLAY_NONE,
    REPLAY_WATCH,
    REPLAY_VERIFY
};

// The exit status when the display goes away under the running program
// (the player logged out): sysexits' EX_UNAVAILABLE, apart from the
// engine's error codes and from the 128 and up of a signal.
const int DISPLAY_LOST_STATUS = 69;

// Owns the one live state, the game pad and the frame timer, and runs the
// paced state loop. A game derives from it to name itself, open its screen
// and turn state ids into states.
class Engine
{
public:
    Engine();
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // -C file names a control map, -F asks for full screen ('/' may stand
    // for '-' in "/C", "/F" and "/h"), --replay file and --verify file name
    // a replay to watch or to check, -h or --help asks for the usage and
    // --version for the version; 0, 5 (no arguments) or 6 (an option not
    // known, or one without the file it needs). Every argument is
    // examined: an option not known is kept in `commandLineFaults` and the
    // ones after it still count.
    virtual int handleArgs(int argc, char** argv);
    // Opens the screen; 0 or the screen's error code.
    virtual int init();
    // Replaces the live state with the one its nextState names.
    virtual void stateManagement();
    // Called after F11 switched the screen between the window and full
    // screen (GFX::getFullscreen() says which it is now); by default
    // nothing happens.
    virtual void fullscreenSwitched();
    // What --help prints: how to start the program, its options, and (a
    // game adds them) the files it uses.
    virtual std::string usage() const;
    // What --version prints: the application's name and version, one line.
    virtual std::string versionLine() const;

    // The whole program around a game: reads the command line, starts,
    // runs the loop unless the start failed, shuts down, printing each
    // step's message line on standard output. Returns the exit status:
    // the start's code, or exitStatus once the loop has run. --help and
    // --version print their text on standard output and end with 0
    // before SDL starts; each fault of the command line is named on
    // standard error. A replay named on the command line is read first;
    // one that cannot be played is named on standard error with the
    // reason, alone, and the program ends with 2. A run that checks a
    // replay prints its one line and nothing else, and is headless.
    static int run(std::unique_ptr<Engine> game, int argc, char** argv);

    // Starts SDL, the screen, audio, fonts and the pad; 0 or an error code.
    int tarnikInit();
    // One pass of the loop; false once the program should end.
    bool stateLoop();
    int setInitialState(const unsigned& id);
    // The frame limiter's sleep for a period in milliseconds.
    static unsigned timeRemaining(const unsigned& period);

    // Replays. While a state is made in stateManagement, the game may ask
    // for it to be recorded from its start, or to be played back from a
    // replay file instead of being played (the state is then made with the
    // engine's clock at the replay's start time, and reads the replay's pad).
    void recordNewState();
    void playBackIntoNewState(const ReplayFile& file, const ReplayPlayer::Pace& pace,
                              std::unique_ptr<BaseState> viewer);
    // A recorded state has asked to change or to end, or the program is
    // told to end from outside: the recording is whole or was cut at its
    // byte limit. By default nothing is kept.
    virtual void recordingEnded(BaseState& state, const ReplayRecorder& recording);
    // A played-back state has played its passes, or the viewer stopped. Its
    // own requests to change or end are the recording's (the outcome says
    // what they were) and are cleared first: the game sets the one it
    // wants. By default the program ends.
    virtual void playbackEnded(BaseState& state, const ReplayPlayer::Outcome& outcome);
    // Why a replay cannot be played by this game; "" when it can.
    virtual std::string replayProblem(const ReplayFile& file) const;
    bool isRecording() const { return recorder != nullptr; }
    bool isPlayingBack() const { return player != nullptr; }

    std::string controlMapFile;
    // --help (or -h) and --version were given.
    bool helpAsked;
    bool versionAsked;
    // What handleArgs could not take, one line each: an option not known,
    // an option without the file it needs.
    std::vector<std::string> commandLineFaults;
    // The display went away under the running program, which is ending.
    bool displayLost;
    // The replay file named on the command line, as typed, and what to do.
    std::string replayFileName;
    REPLAY_OPTIONS replayOption;
    // The replay named on the command line, read by run before the start.
    ReplayFile commandLineReplay;
    // What run returns after the loop has run.
    int exitStatus;
    // The control map the player keeps, which the game names (a path, or
    // "" for none): loaded at the start when it exists and no map was
    // given on the command line.
    std::string playerControlMap;
    std::unique_ptr<SimpleJoy> input;
    std::unique_ptr<BaseState> currentState;
    std::vector<Variable> variables;
    std::unique_ptr<Timer> frameTimer;

protected:
    // Prints message 9 and ends the process with status 9.
    [[noreturn]] static void undefinedState();

private:
    static bool isOption(const std::string& argument);
    // Says the command line's faults on standard error, each pointing to
    // --help.
    void reportCommandLineFaults() const;
    // Xlib's handler of a lost display calls it (through the engine that
    // is running): the game in play and what the state has not kept yet
    // are written before the end.
    static void keepWhatTheDisplayLossEnds();
    // Loads a control map file into the pad, which holds a whole map
    // afterwards, and reports on standard error when the map cannot be
    // used as written.
    void loadControlMap(const std::string& fileName);
    // Reads the replay named on the command line; false, after a line on
    // standard error, when it cannot be played.
    bool readCommandLineReplay();
    bool hasPlayerControlMap() const;
    // The control map the player chose, and what the pad means to them.
    void startPlayersPad();
    bool quitFromOutside() const;
    // F11 and the window's loss of focus, which the event filter noted.
    void actOnWindowEvents(BaseState& state);
    void switchScreenIfAsked();
    bool changeState();
    void endRecording(BaseState& state);
    void recordPass(const std::uint8_t& kind);
    bool runPlaybackPass(BaseState& state);
    bool runPausedPass(BaseState& state);
    bool runPass(BaseState& state);
    unsigned millisecondsUntilFrame() const;
    void runFrame(BaseState& state);

    // Records the live state, when it is recorded.
    std::unique_ptr<ReplayRecorder> recorder;
    // Plays the live state back, when it is played back.
    std::unique_ptr<ReplayPlayer> player;
};

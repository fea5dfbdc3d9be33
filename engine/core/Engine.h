#pragma once

#include "engine/core/BaseState.h"
#include "engine/core/Timer.h"
#include "engine/input/SimpleJoy.h"
#include "engine/script/Variable.h"

#include <memory>
#include <string>
#include <vector>

// The id of the engine's idle placeholder state.
const unsigned STATE_BASE = 1;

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
    // for '-' in "/C" and "/F"); 0, 5 (no arguments) or 6 (invalid).
    virtual int handleArgs(int argc, char** argv);
    // Opens the screen; 0 or the screen's error code.
    virtual int init();
    // Replaces the live state with the one its nextState names.
    virtual void stateManagement();
    // Called after F11 switched the screen between the window and full
    // screen (GFX::getFullscreen() says which it is now); by default
    // nothing happens.
    virtual void fullscreenSwitched();

    // The whole program around a game: reads the command line, starts,
    // runs the loop unless the start failed, shuts down, printing each
    // step's message line on standard output. Returns the start's code,
    // the exit status.
    static int run(std::unique_ptr<Engine> game, int argc, char** argv);

    // Starts SDL, the screen, audio, fonts and the pad; 0 or an error code.
    int tarnikInit();
    // One pass of the loop; false once the program should end.
    bool stateLoop();
    int setInitialState(const unsigned& id);
    // The frame limiter's sleep for a period in milliseconds.
    static unsigned timeRemaining(const unsigned& period);

    std::string controlMapFile;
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
    // Loads a control map file into the pad, which holds a whole map
    // afterwards, and reports on standard error when the map cannot be
    // used as written.
    void loadControlMap(const std::string& fileName);
    bool hasPlayerControlMap() const;
    bool quitFromOutside() const;
    // F11 and the window's loss of focus, which the event filter noted.
    void actOnWindowEvents(BaseState& state);
    bool changeState();
    bool runPausedPass(BaseState& state);
    bool runPass(BaseState& state);
    unsigned millisecondsUntilFrame() const;
    void runFrame(BaseState& state);
};

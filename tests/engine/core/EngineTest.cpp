/*
 * Drives the Engine's start-up, argument handling and state loop, using recording states whose
 * every slot call goes into a shared log. The EngineLoop fixture starts a TestEngine whose
 * stateManagement builds recording states from per-id scripts; each pass of stateLoop is then run
 * with the frame timer set so a frame is or is not due, and takeCalls cuts the log into the calls
 * of that pass. The EngineStart and EngineArgs tests use the plain Engine to check the screen, the
 * pad, the control maps and the command line. Pads come from VirtualPad and events are pushed onto
 * SDL's queue.
 */
#include "engine/core/Engine.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "tests/support/KeyEvents.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualPad.h"
#include "tests/support/WindowEvents.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Every slot call of the recording states, in order, as "id:slot".
using CallLog = std::vector<std::string>;

// A state that writes each of its slot calls into a shared log and then
// runs whatever action the test attached to that slot.
class RecordingState : public BaseState
{
public:
    using Action = std::function<void(RecordingState&)>;
    using Actions = std::map<std::string, Action>;

    // The constructor and destructor log too, so a state change shows whether the old state is
    // destroyed before the new one is built.
    RecordingState(CallLog& log, const unsigned& id, const Actions& actions) : log(log), id(id), actions(actions)
    {
        record("construct");
    }
    ~RecordingState() override { record("destroy"); }

    void init() override { record("init"); }
    void handleInput() override { record("handleInput"); }
    void handleInputPaused() override { record("handleInputPaused"); }
    void update() override { record("update"); }
    void updatePaused() override { record("updatePaused"); }
    void updateUnthrottled() override { record("updateUnthrottled"); }
    void render() override { record("render"); }
    void renderPaused() override { record("renderPaused"); }
    void onPauseStart() override { record("onPauseStart"); }
    void onPauseEnd() override { record("onPauseEnd"); }
    void onFocusLost() override { record("onFocusLost"); }

private:
    // The slot is logged before its action runs, so whatever the action sets (pause, change, quit)
    // shows only in the calls that follow.
    void record(const std::string& slot)
    {
        log.push_back(std::to_string(id) + ":" + slot);
        const auto action = actions.find(slot);
        if (action != actions.end())
            action->second(*this);
    }

    CallLog& log;
    const unsigned id;
    // Held by value, so the scripts map can be changed after a state is built without touching
    // that state.
    const Actions actions;
};

// An engine whose states are recording states, scripted per state id; an
// id without a script is undefined.
class TestEngine : public Engine
{
public:
    explicit TestEngine(CallLog& log) : log(log) {}

    int init() override
    {
        // A small fixed window keeps the loop tests' screen independent of the machine's display.
        GFX::setResolution(320, 240);
        return GFX::resetScreen();
    }

    // The old state is deleted before the new one is built, which gives the "destroy" before
    // "construct" order the change tests expect.
    void stateManagement() override
    {
        const unsigned id = currentState->nextState;
        currentState.reset();
        const auto script = scripts.find(id);
        // An id with no entry in scripts counts as undefined; an entry holding an empty map is a
        // defined state with no actions.
        if (script == scripts.end())
            undefinedState();
        currentState = std::make_unique<RecordingState>(log, id, script->second);
    }

    // F11's switches, each with the screen it gave: "full" or "window".
    void fullscreenSwitched() override { switches.push_back(GFX::getFullscreen() ? "full" : "window"); }

    // Keyed by state id; each entry maps a slot name to the action run after that slot is logged.
    std::map<unsigned, RecordingState::Actions> scripts;
    std::vector<std::string> switches;

private:
    CallLog& log;
};

Variable intVariable(const int& value)
{
    Variable variable;
    variable.setInt(value);
    return variable;
}

Variable stringVariable(const std::string& value)
{
    Variable variable;
    variable.setString(value);
    return variable;
}

// A change needs both fields: the target id and the flag that asks for it.
void requestState(BaseState& state, const unsigned& id)
{
    state.nextState = id;
    state.changeRequested = true;
}

class EngineLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = std::make_unique<TestEngine>(log);
        // tarnikInit runs TestEngine::init, so each loop test has a 320x240 screen, a pad and a
        // started frame timer.
        ASSERT_EQ(engine->tarnikInit(), TARNIK_OK);
    }

    // The first pass replaces the engine's placeholder with state id.
    void startWith(const unsigned& id)
    {
        // The placeholder asks for a change, so this first pass builds state id and calls its
        // init.
        engine->setInitialState(id);
        ASSERT_TRUE(engine->stateLoop());
    }

    // One pass in which a frame is due, without waiting for it.
    bool passWithFrameDue()
    {
        // Moving the start 1000 ms back makes the timer read far more than one frame's worth of
        // time without sleeping.
        engine->frameTimer->startTicks -= 1000;
        return engine->stateLoop();
    }

    // One pass right after a frame began, so no frame is due.
    bool passWithFrameNotDue()
    {
        // Restarting the timer leaves about 0 ms elapsed, so the pass runs only what runs between
        // frames.
        engine->frameTimer->start();
        return engine->stateLoop();
    }

    // The calls logged since the last time this was asked.
    CallLog takeCalls()
    {
        // The slice begins where the previous call stopped; taken then moves to the end so the
        // next call starts fresh.
        CallLog calls(log.begin() + static_cast<std::ptrdiff_t>(taken), log.end());
        taken = log.size();
        return calls;
    }

    void expectQuitEventEndsTheLoopAfterThatFrame();

    CallLog log;
    std::size_t taken = 0;
    std::unique_ptr<TestEngine> engine;
};

TEST_F(EngineLoop, FirstPassReplacesThePlaceholderAndHandsTheStateThePad)
{
    SimpleJoy* padAtInit = nullptr;
    engine->scripts[10]["init"] = [&](RecordingState& state) { padAtInit = state.input; };

    startWith(10);

    EXPECT_EQ(takeCalls(), (CallLog{"10:construct", "10:init"}));
    ASSERT_NE(engine->input, nullptr);
    // The state's input points at the engine's own pad, which the engine still owns.
    EXPECT_EQ(padAtInit, engine->input.get());
    EXPECT_FALSE(engine->currentState->changeRequested);
}

TEST_F(EngineLoop, ChangeAskedForInUpdateIsNotDrawnAndTheChangePassRunsNoFrame)
{
    bool leave = false;
    engine->scripts[10]["update"] = [&](RecordingState& state) {
        if (!leave)
            return;
        // The variables put into the old state are expected to be seen by the new state in its
        // init.
        state.variables = {intVariable(7), stringVariable("seven")};
        requestState(state, 11);
    };
    std::vector<Variable> handedToNext;
    engine->scripts[11]["init"] = [&](RecordingState& state) { handedToNext = state.variables; };
    startWith(10);
    takeCalls();

    ASSERT_TRUE(passWithFrameDue());
    EXPECT_EQ(takeCalls(), (CallLog{"10:updateUnthrottled", "10:handleInput", "10:update", "10:render"}));

    leave = true;
    ASSERT_TRUE(passWithFrameDue());
    // The change is asked for in update, so render is skipped for that frame.
    EXPECT_EQ(takeCalls(), (CallLog{"10:updateUnthrottled", "10:handleInput", "10:update"}));

    ASSERT_TRUE(passWithFrameDue());
    // The change takes a pass of its own: only destroy, construct and init, with no frame.
    EXPECT_EQ(takeCalls(), (CallLog{"10:destroy", "11:construct", "11:init"}));
    ASSERT_EQ(handedToNext.size(), 2u);
    EXPECT_TRUE(handedToNext[0].hasInt);
    EXPECT_EQ(handedToNext[0].intValue, 7);
    EXPECT_TRUE(handedToNext[1].hasString);
    EXPECT_EQ(handedToNext[1].stringValue, "seven");
    EXPECT_FALSE(engine->currentState->changeRequested);

    ASSERT_TRUE(passWithFrameDue());
    EXPECT_EQ(takeCalls(), (CallLog{"11:updateUnthrottled", "11:handleInput", "11:update", "11:render"}));
}

TEST_F(EngineLoop, ChangeAskedForInUpdateUnthrottledEndsThatPass)
{
    engine->scripts[10]["updateUnthrottled"] = [](RecordingState& state) { requestState(state, 11); };
    engine->scripts[11] = {};
    startWith(10);
    takeCalls();

    ASSERT_TRUE(passWithFrameDue());
    // A change asked for in updateUnthrottled stops the pass there: handleInput, update and render
    // do not run.
    EXPECT_EQ(takeCalls(), (CallLog{"10:updateUnthrottled"}));
    ASSERT_TRUE(passWithFrameDue());
    EXPECT_EQ(takeCalls(), (CallLog{"10:destroy", "11:construct", "11:init"}));
}

TEST_F(EngineLoop, QuitRequestedEndsTheLoopBeforeAnySlotRunsAgain)
{
    // init sets nextState to 12 without asking for a change; the test expects it back at 0 once
    // the loop has ended.
    engine->scripts[10]["update"] = [](RecordingState& state) { state.quitRequested = true; };
    engine->scripts[10]["init"] = [](RecordingState& state) { state.nextState = 12; };
    startWith(10);
    ASSERT_TRUE(passWithFrameDue());
    takeCalls();

    // The pass after the quit returns false and calls no slot at all.
    EXPECT_FALSE(passWithFrameDue());
    EXPECT_EQ(takeCalls(), CallLog{});
    EXPECT_EQ(engine->currentState->nextState, 0u);

    engine.reset();
    // The state is deleted only when the engine is.
    EXPECT_EQ(takeCalls(), (CallLog{"10:destroy"}));
}

TEST_F(EngineLoop, EachPauseStartsAndEndsOnce)
{
    // Counts paused frames across both pauses: frames 2 and 4 resume, so each pause lasts two
    // paused frames.
    int pausedFrames = 0;
    // Every unpaused frame pauses; every second paused frame resumes.
    engine->scripts[10]["handleInput"] = [](RecordingState& state) { state.paused = true; };
    engine->scripts[10]["handleInputPaused"] = [&](RecordingState& state) {
        if (++pausedFrames % 2 == 0)
            state.paused = false;
    };
    startWith(10);
    takeCalls();
    const CallLog frame = {"10:updateUnthrottled", "10:handleInput", "10:update", "10:render"};
    const CallLog pausedFrame = {"10:updateUnthrottled", "10:handleInputPaused", "10:updatePaused",
                                 "10:renderPaused"};

    for (int pause = 0; pause < 2; ++pause)
    {
        SCOPED_TRACE("pause " + std::to_string(pause + 1));
        ASSERT_TRUE(passWithFrameDue());
        EXPECT_EQ(takeCalls(), frame);
        ASSERT_TRUE(passWithFrameNotDue());
        // The pause set in handleInput is reported on the next pass, even though no frame is due.
        EXPECT_EQ(takeCalls(), (CallLog{"10:updateUnthrottled", "10:onPauseStart"}));
        ASSERT_TRUE(passWithFrameNotDue());
        EXPECT_EQ(takeCalls(), (CallLog{"10:updateUnthrottled"}));
        ASSERT_TRUE(passWithFrameDue());
        EXPECT_EQ(takeCalls(), pausedFrame);
        ASSERT_TRUE(passWithFrameDue());
        EXPECT_EQ(takeCalls(), pausedFrame);
        ASSERT_TRUE(passWithFrameDue());
        // The resume set on the second paused frame is reported on the next due pass as
        // onPauseEnd, and that pass runs no frame.
        EXPECT_EQ(takeCalls(), (CallLog{"10:updateUnthrottled", "10:onPauseEnd"}));
    }
}

TEST_F(EngineLoop, FramesNeverStartCloserThan34Milliseconds)
{
    std::vector<Uint32> frameStarts;
    // A frame starts when the loop restarts the frame timer, just before
    // handleInput; reading the clock in handleInput itself would also time
    // how long the process waited to be scheduled.
    engine->scripts[10]["handleInput"] = [&](RecordingState&) {
        // startTicks is read, not the clock, because handleInput may run later than the moment the
        // frame began.
        frameStarts.push_back(static_cast<Uint32>(engine->frameTimer->startTicks));
    };
    startWith(10);

    // Until enough frames have started, however slowly the machine runs the
    // loop (a busy machine, an emulator); the limit only ends a hung loop.
    const Uint32 begin = SDL_GetTicks();
    // The 10 s bound ends the loop only if it hangs; 12 frame starts give 11 gaps to check.
    while (frameStarts.size() < 12 && SDL_GetTicks() - begin < 10000)
        ASSERT_TRUE(engine->stateLoop());

    ASSERT_GE(frameStarts.size(), 12u);
    for (std::size_t i = 1; i < frameStarts.size(); ++i)
        EXPECT_GE(frameStarts[i] - frameStarts[i - 1], 34u) << "between frames " << i - 1 << " and " << i;
}

// A quit request from outside (window close, Ctrl+C, SIGTERM) arrives as an
// SDL_QUIT event; it must end the loop after the frame in which it came,
// whether or not the state reads the pad, and the state is deleted as usual.
void EngineLoop::expectQuitEventEndsTheLoopAfterThatFrame()
{
    startWith(10);
    ASSERT_TRUE(passWithFrameDue());
    takeCalls();

    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    // SDL_PushEvent gives 0 once the event is queued.
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    ASSERT_TRUE(passWithFrameDue());
    // The frame in which the quit arrives still runs all four slots.
    EXPECT_EQ(takeCalls(), (CallLog{"10:updateUnthrottled", "10:handleInput", "10:update", "10:render"}));
    // The loop ends on the next pass, before any slot runs.
    EXPECT_FALSE(engine->stateLoop());
    EXPECT_EQ(takeCalls(), CallLog{});

    engine.reset();
    EXPECT_EQ(takeCalls(), (CallLog{"10:destroy"}));
}

TEST_F(EngineLoop, QuitEventEndsTheLoopWhenTheStateNeverReadsThePad)
{
    engine->scripts[10] = {};
    expectQuitEventEndsTheLoopAfterThatFrame();
}

TEST_F(EngineLoop, QuitEventEndsTheLoopWhenTheStateReadsAndResetsThePad)
{
    // The state reads the pad and clears it inside its own frame; the quit must still reach the
    // loop.
    engine->scripts[10]["handleInput"] = [](RecordingState& state) {
        state.input->update();
        state.input->resetKeys();
    };
    expectQuitEventEndsTheLoopAfterThatFrame();
}

// Leaving the window reaches the state once, before the next frame; the
// pointer leaving it, or the focus coming back, is no leaving.
TEST_F(EngineLoop, LeavingTheWindowTellsTheStateOnce)
{
    struct Case
    {
        const char* name;
        std::uint8_t event;
        // Whether the event should bring an onFocusLost call.
        bool told;
    };
    const Case cases[] = {
        {"focus lost", WindowEvents::WINDOW_FOCUS_LOST, true},
        {"minimised", WindowEvents::WINDOW_MINIMIZED, true},
        {"pointer left", WindowEvents::WINDOW_LEAVE, false},
        {"focus gained", WindowEvents::WINDOW_FOCUS_GAINED, false},
    };
    engine->scripts[10] = {};
    const CallLog frame = {"10:updateUnthrottled", "10:handleInput", "10:update", "10:render"};
    startWith(10);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(passWithFrameDue());
        takeCalls();

        WindowEvents::pushWindowEvent(c.event);
        ASSERT_TRUE(passWithFrameDue());
        CallLog expected = frame;
        if (c.told)
            expected.insert(expected.begin(), "10:onFocusLost");
        EXPECT_EQ(takeCalls(), expected);
        ASSERT_TRUE(passWithFrameDue());
        // The pass after that gives a plain frame, so the state is told once per event.
        EXPECT_EQ(takeCalls(), frame);
    }
}

// F11 switches the screen between window and full screen on every press,
// paused or not, and the surface every drawable holds stays the screen.
// The game learns of each switch; no control can be bound to F11.
TEST_F(EngineLoop, F11SwitchesBetweenWindowAndFullScreenOnEveryPress)
{
    // The state stays paused for the whole test, so F11 is shown working while paused.
    engine->scripts[10]["init"] = [](RecordingState& state) { state.paused = true; };
    startWith(10);
    SDL_Surface* screen = GFX::getVideoSurface();
    ASSERT_NE(screen, nullptr);
    struct Step
    {
        const char* name;
        std::int32_t scancode;
        bool down;
        bool fullscreen;
    };
    const Step steps[] = {
        {"F11", WindowEvents::SCANCODE_F11, true, true},
        {"F11 let go", WindowEvents::SCANCODE_F11, false, true},
        {"F10", WindowEvents::SCANCODE_F10, true, true},
        {"F11 again", WindowEvents::SCANCODE_F11, true, false},
        {"F11 a third time", WindowEvents::SCANCODE_F11, true, true},
        {"F11 a fourth time", WindowEvents::SCANCODE_F11, true, false},
    };
    std::vector<std::string> switches;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Kept so an expected switch is logged only when the screen mode actually changes.
        const bool before = GFX::getFullscreen();
        WindowEvents::pushKey(step.scancode, step.down);
        ASSERT_TRUE(passWithFrameDue());
        EXPECT_EQ(GFX::getFullscreen(), step.fullscreen);
        // The surface pointer must stay the same across every switch, so what drawables hold stays
        // the screen.
        ASSERT_EQ(GFX::getVideoSurface(), screen);
        EXPECT_EQ((screen->flags & SDL_FULLSCREEN) != 0, step.fullscreen);
        // A key release and F10 change nothing; each F11 press flips the mode, giving full,
        // window, full, window.
        if (step.fullscreen != before)
            switches.push_back(step.fullscreen ? "full" : "window");
        EXPECT_EQ(engine->switches, switches);
    }
    EXPECT_TRUE(engine->currentState->paused);
    // F11 is the one reserved key, so no control can be bound to it.
    EXPECT_EQ(engine->input->reservedKeys, std::vector<int>{SDLK_F11});
}

TEST(EngineStart, OpensTheScreenNamesTheWindowAndStartsThePadAndTimer)
{
    Engine engine;
    char program[] = "tarnik";
    char option[] = "-C";
    char missingMap[] = "no-such-control-map";
    char* argv[] = {program, option, missingMap};
    // A missing map file is not a command-line fault; it is reported later, when tarnikInit loads
    // the map.
    ASSERT_EQ(engine.handleArgs(3, argv), TARNIK_OK);

    testing::internal::CaptureStderr();
    ASSERT_EQ(engine.tarnikInit(), TARNIK_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tarnik: control map no-such-control-map: cannot be read (No such file or directory); the default "
              "keys are kept.\n");

    ASSERT_NE(GFX::getVideoSurface(), nullptr);
    char* caption = nullptr;
    char* iconTitle = nullptr;
    SDL_WM_GetCaption(&caption, &iconTitle);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption, "Tarnik V0.0.211.1135a");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    ASSERT_NE(engine.input, nullptr);
    // A control map that cannot be read leaves the built-in keyboard map
    // in use.
    EXPECT_EQ(engine.input->mapper.maps.size(), 12u);
    EXPECT_TRUE(engine.frameTimer->isStarted());
    EXPECT_EQ(engine.frameTimer->mode, TIMER_60FPS);
    // 1000/60 ≈ 16.67 ms per tick of the 60 fps timer.
    EXPECT_FLOAT_EQ(engine.frameTimer->scaler, 1000.0f / 60.0f);
}

TEST(EngineStart, PadWorksWithNoVariableAndNoControlMap)
{
    const ScopedVariable layout("SDL12COMPAT_USE_GAME_CONTROLLERS", nullptr);
    Engine engine;
    VirtualPad virtualPad; // before SDL starts; detached before the engine quits SDL
    ASSERT_TRUE(virtualPad.attached());
    testing::internal::CaptureStderr();
    ASSERT_EQ(engine.tarnikInit(), TARNIK_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no control map, nothing to report";

    // The pad's own START is its button 5; the controller layout numbers it
    // 6, which the default map binds.
    virtualPad.setButton(VirtualPad::START, true);
    engine.input->update();
    // isStart gives 1 for a pressed button, so the test compares with 1, not true.
    EXPECT_EQ(engine.input->isStart(), 1);
    // Axis 0 at its lowest value reads as left.
    virtualPad.setAxis(0, -32768);
    engine.input->update();
    EXPECT_EQ(engine.input->isLeft(), 1);
    const char* chosen = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    EXPECT_STREQ(chosen ? chosen : "(unset)", "1");
}

// What the pad does once the engine has started with `-C map`: whether the
// map's own key (z, bound to A) and a default key (Return, START) press.
TEST(EngineStart, ControlMapInUseIsWholeWhenTheStartEndsAndStandardErrorSaysWhich)
{
    // A four-line map that binds z to A on the keyboard, ending with DEVICE_END and END.
    const std::string map = "DEVICE:KEYBOARD,0;\nKEY:A,z;\nDEVICE_END:;\nEND:;\n";
    const struct
    {
        const char* what;
        std::string bytes;
        std::string error;
        // mapsKey: z should press A; defaultKey: Return should press START from the default keys.
        bool mapsKey;
        bool defaultKey;
    } cases[] = {
        {"a good map", map, "", true, false},
        {"a section never closed", "DEVICE:KEYBOARD,0;\nKEY:A,z;\n",
         "leaves a KEYBOARD section open; the default keys are kept", false, true},
        {"a comment after END", map + "# mine\n",
         "line 5 is not understood; the lines before it are used, with the default keys", true, true},
        {"an unsupported device", "DEVICE:WII_REMOTE,0;\nDEVICE_END:;\nEND:;\n",
         "names the unsupported device WII_REMOTE; the default keys are kept", false, true},
    };
    TempDir dir;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case writes over the same file, so the path in the expected message is the same
        // every time.
        std::string file = dir.write("pad.ctl", c.bytes);
        char program[] = "tarnik";
        char option[] = "-C";
        char* argv[] = {program, option, file.data()};
        Engine engine;
        ASSERT_EQ(engine.handleArgs(3, argv), TARNIK_OK);
        testing::internal::CaptureStderr();
        ASSERT_EQ(engine.tarnikInit(), TARNIK_OK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  c.error.empty() ? "" : "Tarnik: control map " + file + ": " + c.error + ".\n");

        const std::pair<SDLKey, bool> presses[] = {{SDLK_z, c.mapsKey}, {SDLK_RETURN, c.defaultKey}};
        for (const auto& [key, expected] : presses)
        {
            KeyEvents::pushKey(key, true);
            engine.input->update();
            // z is bound to A and Return to START, so one check covers either press.
            EXPECT_EQ(engine.input->isA() || engine.input->isStart(), expected) << key;
            // Clearing the keys keeps the z press from reaching the Return check.
            engine.input->resetKeys();
        }
    }
}

// The player's own map is used at every start without -C; -C decides for
// its run. A map that is not there is the usual case and says nothing;
// anything else there that cannot be used is said as for -C.
TEST(EngineStart, ThePlayersControlMapIsUsedUnlessTheCommandLineNamesOne)
{
    TempDir dir;
    // The player's map binds z to A; the given map binds q, so the key that presses A shows which
    // map is in use.
    const std::string players = dir.write("controls.ctl", "DEVICE:KEYBOARD,0;\nKEY:A,z;\nDEVICE_END:;\nEND:;\n");
    const std::string given = dir.write("given.ctl", "DEVICE:KEYBOARD,0;\nKEY:A,q;\nDEVICE_END:;\nEND:;\n");
    // A folder with a .ctl name, to check a path that exists but cannot be read as a map.
    std::filesystem::create_directory(dir.file("folder.ctl"));
    const struct
    {
        const char* what;
        std::string playersMap;
        bool commandLine;
        SDLKey pressesA;
        // The exact standard error; empty where nothing should be said, including a map that is
        // missing.
        std::string error;
    } cases[] = {
        {"the player's map", players, false, SDLK_z, ""},
        {"-C decides", players, true, SDLK_q, ""},
        {"none kept", dir.file("missing.ctl"), false, SDLK_LCTRL, ""},
        {"none named", "", false, SDLK_LCTRL, ""},
        {"a folder in its place", dir.file("folder.ctl"), false, SDLK_LCTRL,
         "Tarnik: control map " + dir.file("folder.ctl") +
             ": cannot be read (it is a folder); the default keys are kept.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string file = given;
        char program[] = "tarnik";
        char option[] = "-C";
        char* argv[] = {program, option, file.data()};
        Engine engine;
        // Passing 1 hides -C and its file, so only the player's map can apply; the result is not
        // checked here.
        engine.handleArgs(c.commandLine ? 3 : 1, argv);
        // Set after handleArgs and before tarnikInit, which is when the maps are loaded.
        engine.playerControlMap = c.playersMap;
        testing::internal::CaptureStderr();
        ASSERT_EQ(engine.tarnikInit(), TARNIK_OK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);

        KeyEvents::pushKey(c.pressesA, true);
        engine.input->update();
        // SDLK_LCTRL is the key the cases expect to press A when the default keys are kept.
        EXPECT_EQ(engine.input->isA(), 1);
    }
}

TEST(EngineStart, PadWithoutAMappingIsReadByItsOwnNumbersAndNamed)
{
    const ScopedVariable layout("SDL12COMPAT_USE_GAME_CONTROLLERS", nullptr);
    Engine engine;
    VirtualPad virtualPad(VirtualPad::UNKNOWN); // before SDL starts
    ASSERT_TRUE(virtualPad.attached());
    testing::internal::CaptureStderr();
    ASSERT_EQ(engine.tarnikInit(), TARNIK_OK);
    const std::string error = testing::internal::GetCapturedStderr();
    // The message must begin with the pad's name, and must point to -C and to
    // SDL12COMPAT_USE_GAME_CONTROLLERS=0, in one line.
    EXPECT_EQ(error.rfind("Tarnik: game pad \"" + std::string(VirtualPad::UNKNOWN_NAME) + "\" has no controller mapping", 0),
              0u)
        << error;
    EXPECT_NE(error.find(" -C "), std::string::npos) << error;
    EXPECT_NE(error.find("SDL12COMPAT_USE_GAME_CONTROLLERS=0"), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    // The pad is still opened as a raw joystick despite having no mapping.
    ASSERT_NE(engine.input->joystick, nullptr) << "the layer shows the pad";

    // Its own numbers: B is its button 1, and its hat and stick steer.
    virtualPad.setButton(VirtualPad::B, true);
    engine.input->update();
    EXPECT_EQ(engine.input->isB(), 1);
    virtualPad.setHat(SDL_HAT_UP);
    engine.input->update();
    EXPECT_EQ(engine.input->isUp(), 1);
    virtualPad.setAxis(0, 32767);
    engine.input->update();
    EXPECT_EQ(engine.input->isRight(), 1);
}

TEST(EngineStart, FailedScreenSkipsTheRestOfTheStart)
{
    class NoScreenEngine : public Engine
    {
    public:
        int init() override { return TARNIK_SDL_SETVIDEOMODE_FAILED; }
    };
    NoScreenEngine engine;

    // tarnikInit stops at the failed screen and returns init's own code, so no pad is made and the
    // frame timer never starts.
    EXPECT_EQ(engine.tarnikInit(), TARNIK_SDL_SETVIDEOMODE_FAILED);
    EXPECT_EQ(engine.input, nullptr);
    EXPECT_FALSE(engine.frameTimer->isStarted());
}

// Every argument is examined in its turn; what cannot be taken is kept
// as a fault, one each, and the options after it still count.
TEST(EngineArgs, CommandLineCases)
{
    using Faults = std::vector<std::string>;
    struct Case
    {
        std::vector<std::string> args;
        int code;
        std::string controlMapFile;
        bool fullscreen;
        // The trailing members default, so a case lists only what differs from no replay, no
        // faults, no help and no version.
        std::string replayFileName = "";
        REPLAY_OPTIONS replayOption = REPLAY_NONE;
        Faults faults = {};
        bool help = false;
        bool version = false;
    };
    // "NULL" is the text controlMapFile holds when no -C was taken. An argument used as a file
    // name is still examined itself, so "-C -F" names the file "-F" and also turns on full screen.
    // "/Fx", "stray" and "/replay" are passed over with no fault, while "-" and any unknown dash
    // option are faults. Of two replay options the later one wins, and a fault does not clear
    // --help.
    const Case cases[] = {
        {{}, TARNIK_NO_COMMANDLINE, "NULL", false},
        {{"-F"}, TARNIK_OK, "NULL", true},
        {{"/F"}, TARNIK_OK, "NULL", true},
        {{"-X", "-F"}, TARNIK_INVALID_COMMANDLINE, "NULL", true, "", REPLAY_NONE, {"unknown option \"-X\""}},
        {{"-C", "controls"}, TARNIK_OK, "controls", false},
        {{"/C", "controls", "-F"}, TARNIK_OK, "controls", true},
        {{"-C", "-F"}, TARNIK_OK, "-F", true},
        {{"-C"}, TARNIK_INVALID_COMMANDLINE, "NULL", false, "", REPLAY_NONE, {"-C needs a file after it"}},
        {{"-F", "-C"}, TARNIK_INVALID_COMMANDLINE, "NULL", true, "", REPLAY_NONE, {"-C needs a file after it"}},
        {{"-c", "controls", "-f", "-F"}, TARNIK_INVALID_COMMANDLINE, "NULL", true, "", REPLAY_NONE,
         {"unknown option \"-c\"", "unknown option \"-f\""}},
        {{"stray", "-F"}, TARNIK_OK, "NULL", true},
        // An absolute path is not an option, though it starts with '/'.
        {{"-C", "/home/player/pad.ctl", "-F"}, TARNIK_OK, "/home/player/pad.ctl", true},
        {{"/home/player/stray", "-F"}, TARNIK_OK, "NULL", true},
        {{"/Fx"}, TARNIK_OK, "NULL", false},
        {{"-"}, TARNIK_INVALID_COMMANDLINE, "NULL", false, "", REPLAY_NONE, {"unknown option \"-\""}},
        {{"--replay", "game.rpl"}, TARNIK_OK, "NULL", false, "game.rpl", REPLAY_WATCH},
        {{"--verify", "game.rpl", "-F"}, TARNIK_OK, "NULL", true, "game.rpl", REPLAY_VERIFY},
        // As after -C, the name is examined in its turn.
        {{"--replay", "-F"}, TARNIK_OK, "NULL", true, "-F", REPLAY_WATCH},
        {{"--replay", "a.rpl", "--verify", "b.rpl"}, TARNIK_OK, "NULL", false, "b.rpl", REPLAY_VERIFY},
        {{"--verify"}, TARNIK_INVALID_COMMANDLINE, "NULL", false, "", REPLAY_NONE, {"--verify needs a file after it"}},
        {{"--record", "game.rpl"}, TARNIK_INVALID_COMMANDLINE, "NULL", false, "", REPLAY_NONE,
         {"unknown option \"--record\""}},
        {{"-X", "--verify", "game.rpl"}, TARNIK_INVALID_COMMANDLINE, "NULL", false, "game.rpl", REPLAY_VERIFY,
         {"unknown option \"-X\""}},
        {{"/replay", "game.rpl"}, TARNIK_OK, "NULL", false},
        {{"--help"}, TARNIK_OK, "NULL", false, "", REPLAY_NONE, {}, true},
        {{"-h"}, TARNIK_OK, "NULL", false, "", REPLAY_NONE, {}, true},
        {{"/h"}, TARNIK_OK, "NULL", false, "", REPLAY_NONE, {}, true},
        {{"-F", "--help", "-Q"}, TARNIK_INVALID_COMMANDLINE, "NULL", true, "", REPLAY_NONE,
         {"unknown option \"-Q\""}, true},
        {{"--version"}, TARNIK_OK, "NULL", false, "", REPLAY_NONE, {}, false, true},
        {{"-C", "--version"}, TARNIK_OK, "--version", false, "", REPLAY_NONE, {}, false, true},
        {{"--Help"}, TARNIK_INVALID_COMMANDLINE, "NULL", false, "", REPLAY_NONE, {"unknown option \"--Help\""}},
    };
    for (const Case& test : cases)
    {
        // The program name and arguments joined into one string, used only to label the case in
        // failure output.
        std::string shown = "quintavel";
        std::vector<char*> argv = {&shown[0]};
        // A local copy, so argv can point into strings that can be written and outlive the call.
        std::vector<std::string> args = test.args;
        for (std::string& arg : args)
        {
            argv.push_back(&arg[0]);
            shown += " " + arg;
        }
        SCOPED_TRACE(shown);
        // Full screen is global to GFX, so each case starts windowed and the test ends windowed.
        GFX::setFullscreen(false);
        Engine engine;

        EXPECT_EQ(engine.handleArgs(static_cast<int>(argv.size()), argv.data()), test.code);
        EXPECT_EQ(engine.controlMapFile, test.controlMapFile);
        EXPECT_EQ(GFX::getFullscreen(), test.fullscreen);
        EXPECT_EQ(engine.replayFileName, test.replayFileName);
        EXPECT_EQ(engine.replayOption, test.replayOption);
        EXPECT_EQ(engine.commandLineFaults, test.faults);
        EXPECT_EQ(engine.helpAsked, test.help);
        EXPECT_EQ(engine.versionAsked, test.version);
    }
    GFX::setFullscreen(false);
}

// --help and --version answer on standard output and end before SDL
// starts; a fault of the command line is named on standard error with the
// way to the help, and the program goes on.
TEST(EngineArgs, HelpAndVersionAnswerWithoutStartingAndFaultsAreNamed)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* out;
        const char* err;
        int status;
    };
    const Case cases[] = {
        {{"--help"}, "Usage: tarnik [-C FILE] [-F]\n", "", 0},
        {{"-h", "-F"}, "Usage: tarnik [-C FILE] [-F]\n", "", 0},
        {{"--version"}, "Tarnik 0.0.211.1135a\n", "", 0},
        {{"--vers", "--help"}, "Usage: tarnik [-C FILE] [-F]\n",
         "Tarnik: unknown option \"--vers\"; \"tarnik --help\" lists the options.\n", 0},
    };
    // Recorded before any case, so each case can be checked to start neither SDL nor a screen.
    const Uint32 startedBefore = SDL_WasInit(SDL_INIT_EVERYTHING);
    SDL_Surface* const screenBefore = GFX::getVideoSurface();
    for (const Case& c : cases)
    {
        std::vector<std::string> args = c.args;
        std::string program = "tarnik";
        std::vector<char*> argv = {program.data()};
        for (std::string& arg : args)
            argv.push_back(arg.data());
        SCOPED_TRACE(c.args.front());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // run is given the engine and the arguments and returns the exit status.
        const int status = Engine::run(std::make_unique<Engine>(), static_cast<int>(argv.size()), argv.data());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(status, c.status);
        // The output must begin with the usage or version text; a fault is only reported, and the
        // help still answers with status 0.
        EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
        // No engine message of the kind undefinedState prints may appear.
        EXPECT_EQ(out.find("Tarnik says:"), std::string::npos) << out;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), startedBefore) << "nothing started";
        EXPECT_EQ(GFX::getVideoSurface(), screenBefore);
    }
    GFX::setFullscreen(false);
}

TEST(EngineStates, TheEngineKnowsOnlyItsPlaceholder)
{
    Engine engine;
    EXPECT_EQ(Tarnik::getApplicationName(), "Tarnik");
    // A new engine already holds a placeholder state that asks for STATE_BASE.
    const BaseState* placeholder = engine.currentState.get();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->changeRequested);
    EXPECT_EQ(placeholder->nextState, STATE_BASE);

    // One pass builds STATE_BASE, which leaves no change pending.
    EXPECT_TRUE(engine.stateLoop());

    ASSERT_NE(engine.currentState, nullptr);
    EXPECT_FALSE(engine.currentState->changeRequested);
}

TEST(EngineStatesDeathTest, UndefinedStatePrintsMessage9AndExitsWith9)
{
    // The threadsafe style runs the child from a fresh start of the test program rather than a
    // fork of this point.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Id 2 has no state in the plain Engine, so stateManagement ends the process with
    // TARNIK_UNDEFINED_STATE and the message matched below.
    EXPECT_EXIT(
        {
            // The message goes to standard output; the death test reads
            // standard error.
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Engine engine;
            engine.setInitialState(2);
            engine.stateLoop();
        },
        ::testing::ExitedWithCode(TARNIK_UNDEFINED_STATE),
        "Tarnik says: The State was undefined\\. check stateManagement\\(\\)\\.");
}
} // namespace

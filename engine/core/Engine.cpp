#include "engine/core/Engine.h"

#include "engine/audio/SoundClass.h"
#include "engine/core/Clock.h"
#include "engine/core/ErrorHandler.h"
#include "engine/core/Folders.h"
#include "engine/core/StatePass.h"
#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/TextClass.h"
#include "engine/platform/Sdl12Compat.h"
#include "engine/util/Random.h"
#include "engine/util/StringUtility.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace
{
// Frames run once two units of 1/60 s have passed since the last began.
const int FRAME_UNITS = 2;
const unsigned PAUSED_SLEEP_MS = 50;

// What the event filter saw. It sees every event even when no state reads
// the pad, or a state discards pending events; the events themselves stay
// queued for the pad. The loop acts on the window's events between passes,
// since SDL may call the filter in the middle of reading its queue.

// Set when SDL queues a quit request (window close, Ctrl+C, SIGTERM).
bool quitEventSeen = false;
// F11 was pressed: switch between the window and full screen.
bool fullscreenSwitchAsked = false;
// The window lost the input focus or was minimised.
bool focusLostSeen = false;

const SDLKey FULLSCREEN_KEY = SDLK_F11;

// The engine whose display the handler of a lost display serves.
Engine* runningEngine = nullptr;

// How a fault of the command line points the player on.
std::string helpPointer()
{
    return "\"" + StringUtility::lower(Tarnik::getApplicationName()) + " --help\" lists the options";
}

int SDLCALL watchEvents(const SDL_Event* event)
{
    switch (event->type)
    {
    case SDL_QUIT:
        quitEventSeen = true;
        break;
    case SDL_KEYDOWN:
        if (event->key.keysym.sym == FULLSCREEN_KEY)
            fullscreenSwitchAsked = true;
        break;
    case SDL_ACTIVEEVENT:
        // The pointer leaving the window (SDL_APPMOUSEFOCUS) is no leaving.
        if (!event->active.gain && (event->active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)))
            focusLostSeen = true;
        break;
    default:
        break;
    }
    return 1;
}

// Lets SDL turn window-close requests and signals into events even when
// the state does not read the pad. A quit event pushed into the queue
// (SDL_PushEvent) bypasses the filter, so the queue is looked at as well;
// the event stays there for the pad.
void pumpAndWatchForQuit()
{
    SDL_PumpEvents();
    SDL_Event pending;
    if (SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0)
        quitEventSeen = true;
}

void copyVariables(const std::vector<Variable>& from, std::vector<Variable>& to)
{
    to.clear();
    for (const Variable& value : from)
        to.push_back(value);
}
} // namespace

Engine::Engine()
    : controlMapFile("NULL"), helpAsked(false), versionAsked(false), displayLost(false), replayOption(REPLAY_NONE),
      exitStatus(TARNIK_OK)
{
    Tarnik::setApplicationName("Tarnik");
    currentState = std::make_unique<BaseState>();
    setInitialState(STATE_BASE);
    frameTimer = std::make_unique<Timer>();
    quitEventSeen = false;
    fullscreenSwitchAsked = false;
    focusLostSeen = false;
}

Engine::~Engine()
{
    if (runningEngine == this)
        runningEngine = nullptr;
    currentState.reset();
    player.reset();
    recorder.reset();
    frameTimer.reset();
    input.reset();
    SoundClass::deInit();
    TextClass::deInit();
    SDL_Quit();
}

// '-' starts an option, and so does '/' in the two-letter form ("/F");
// anything longer that starts with '/' is an absolute path, such as a
// control map's after -C, not an option.
bool Engine::isOption(const std::string& argument)
{
    if (argument.empty())
        return false;
    return argument[0] == '-' || (argument[0] == '/' && argument.size() == 2);
}

// Each argument in its turn: the file after -C, --replay or --verify is
// examined as an argument too, so "-C -F" also turns full screen on.
int Engine::handleArgs(int argc, char** argv)
{
    if (argc < 2)
        return TARNIK_NO_COMMANDLINE;
    commandLineFaults.clear();
    const auto needsFile = [&](const int& i, const std::string& option) {
        if (i + 1 < argc)
            return true;
        commandLineFaults.push_back(option + " needs a file after it");
        return false;
    };
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--help")
            helpAsked = true;
        else if (argument == "--version")
            versionAsked = true;
        else if (argument == "--replay" || argument == "--verify")
        {
            if (!needsFile(i, argument))
                continue;
            replayFileName = argv[i + 1];
            replayOption = argument == "--replay" ? REPLAY_WATCH : REPLAY_VERIFY;
        }
        else if (!isOption(argument))
            continue;
        else if (argument[1] == 'C')
        {
            if (needsFile(i, argument))
                controlMapFile = argv[i + 1];
        }
        else if (argument[1] == 'F')
            GFX::setFullscreen(true);
        else if (argument[1] == 'h')
            helpAsked = true;
        else
            commandLineFaults.push_back("unknown option \"" + argument + "\"");
    }
    return commandLineFaults.empty() ? TARNIK_OK : TARNIK_INVALID_COMMANDLINE;
}

void Engine::reportCommandLineFaults() const
{
    for (const std::string& fault : commandLineFaults)
        std::cerr << Tarnik::getApplicationName() << ": " << fault << "; " << helpPointer() << ".\n";
    std::cerr << std::flush;
}

std::string Engine::usage() const
{
    const std::string command = StringUtility::lower(Tarnik::getApplicationName());
    return "Usage: " + command + " [-C FILE] [-F]\n" +
           "       " + command + " [-F] --replay FILE\n" +
           "       " + command + " --verify FILE\n" +
           "       " + command + " --help | --version\n"
           "\n"
           "Options:\n"
           "  -C FILE        read the key, mouse and joystick bindings from the control map\n"
           "                 FILE for this run\n"
           "  -F             fill the desktop for this run; F11 switches back to the window\n"
           "  --replay FILE  watch the replay FILE at the pace it was played, then end\n"
           "  --verify FILE  play the replay FILE headless as fast as possible and print the\n"
           "                 recorded and the replayed score: status 0 when they agree,\n"
           "                 1 when they differ, 2 when FILE is not a replay it can play\n"
           "  -h, --help     print this help and end\n"
           "  --version      print the version and end\n"
           "A '/' may stand for the '-' of -C, -F and -h.\n";
}

std::string Engine::versionLine() const
{
    return Tarnik::getApplicationName() + " " + Tarnik::VERSION + Tarnik::VERSION_SUFFIX;
}

int Engine::init()
{
    return GFX::resetScreen();
}

void Engine::stateManagement()
{
    const unsigned id = currentState->nextState;
    currentState.reset();
    if (id != STATE_BASE)
        undefinedState();
    currentState = std::make_unique<BaseState>();
}

void Engine::fullscreenSwitched() {}

void Engine::undefinedState()
{
    const ErrorHandler handler("Tarnik says: ");
    std::cout << handler.getErrorString(TARNIK_UNDEFINED_STATE) << std::flush;
    std::exit(TARNIK_UNDEFINED_STATE);
}

int Engine::run(std::unique_ptr<Engine> game, int argc, char** argv)
{
    const ErrorHandler handler("Tarnik says: ");
    const int argumentsCode = game->handleArgs(argc, argv);
    game->reportCommandLineFaults();
    // Answered before anything starts: no window, no sound.
    if (game->helpAsked || game->versionAsked)
    {
        std::cout << (game->helpAsked ? game->usage() : game->versionLine() + "\n") << std::flush;
        return TARNIK_OK;
    }
    // A replay that cannot be played is said alone, and nothing starts.
    if (game->replayOption != REPLAY_NONE && !game->readCommandLineReplay())
        return TARNIK_FILE_NOT_FOUND;
    // A check of a replay answers in one line of its own.
    const bool quiet = game->replayOption == REPLAY_VERIFY;
    const auto say = [&](const int& code) {
        if (!quiet)
            std::cout << handler.getErrorString(code) << std::flush;
    };
    say(argumentsCode);
    // A map named relative to the folder the command was typed in is
    // found there, before the game moves to its data folder.
    if (game->controlMapFile != "NULL")
        game->controlMapFile = Folders::typedPath(game->controlMapFile);
    const int startCode = game->tarnikInit();
    say(startCode);

    if (startCode == TARNIK_OK)
        while (game->stateLoop())
        {
        }

    const int status = startCode == TARNIK_OK ? game->exitStatus : startCode;
    say(TARNIK_SHUTDOWN);
    game.reset();
    say(TARNIK_GOODBYE);
    SDL_Quit();
    return status;
}

// Read before the start, in the folder the command was typed in; a file
// that cannot be played opens no window.
bool Engine::readCommandLineReplay()
{
    std::string problem;
    if (commandLineReplay.load(replayFileName) != TARNIK_OK)
        problem = commandLineReplay.problem;
    else
        problem = replayProblem(commandLineReplay);
    if (problem.empty())
        return true;
    std::cerr << Tarnik::getApplicationName() << ": replay " << replayFileName << ": " << problem << ".\n";
    return false;
}

int Engine::tarnikInit()
{
    GFX::setResolution();
    if (replayOption == REPLAY_VERIFY)
    {
        // Checked, a replay is shown nowhere and heard by no one.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    Sdl12Compat::beforeInit();
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0)
        return TARNIK_SDL_INIT_FAILED;
    SDL_SetEventFilter(watchEvents);

    const int code = init();
    if (code != TARNIK_OK)
        return code;
    // The end may come at any moment: what the states keep on disk is
    // written as it is made, and the game in play just before the end.
    runningEngine = this;
    Sdl12Compat::endWhenDisplayLost(Tarnik::getApplicationName(), DISPLAY_LOST_STATUS, keepWhatTheDisplayLossEnds);

    GFX::showCursor(false);
    const std::string caption =
        Tarnik::getApplicationName() + " V" + Tarnik::VERSION + Tarnik::VERSION_SUFFIX;
    SDL_WM_SetCaption(caption.c_str(), nullptr);

    SoundClass::init();
    TextClass::init();

    input = std::make_unique<SimpleJoy>();
    // F11 switches the screen whatever a map binds to it, so a control
    // must not be bound to it by a capture either.
    input->reservedKeys = {FULLSCREEN_KEY};
    // A replay checked plays its own pad, and says nothing of the player's.
    if (replayOption != REPLAY_VERIFY)
        startPlayersPad();

    frameTimer->setMode(TIMER_60FPS);
    frameTimer->start();
    Random::randSeed();
    return TARNIK_OK;
}

void Engine::startPlayersPad()
{
    if (controlMapFile != "NULL")
        loadControlMap(controlMapFile);
    else if (hasPlayerControlMap())
        loadControlMap(playerControlMap);
    const std::string padNote = Sdl12Compat::padNote();
    if (!padNote.empty())
        std::cerr << Tarnik::getApplicationName() << ": " << padNote << ".\n";
}

void Engine::keepWhatTheDisplayLossEnds()
{
    Engine* engine = runningEngine;
    if (!engine || !engine->currentState)
        return;
    engine->displayLost = true;
    engine->endRecording(*engine->currentState);
    engine->currentState->onDisplayLost();
}

// Anything at the path counts, so that a folder or an unreadable file in
// its place is reported rather than passed over.
bool Engine::hasPlayerControlMap() const
{
    std::error_code error;
    return !playerControlMap.empty() && std::filesystem::symlink_status(playerControlMap, error).type() !=
                                            std::filesystem::file_type::not_found;
}

// A map that cannot be used as written is reported on standard error, so
// that standard output keeps only the engine's message lines.
void Engine::loadControlMap(const std::string& fileName)
{
    input->mapper.loadControlMap(fileName);
    if (!input->mapper.problem.empty())
        std::cerr << Tarnik::getApplicationName() << ": control map " << fileName << ": " << input->mapper.problem
                  << ".\n";
}

int Engine::setInitialState(const unsigned& id)
{
    if (!currentState)
        currentState = std::make_unique<BaseState>();
    currentState->changeRequested = true;
    currentState->nextState = id;
    return TARNIK_OK;
}

unsigned Engine::timeRemaining(const unsigned& period)
{
    static unsigned nextTime = 0;
    const unsigned now = Clock::getTicks();
    if (now < nextTime)
        return nextTime - now;
    nextTime = now + period;
    return 0;
}

bool Engine::quitFromOutside() const
{
    return quitEventSeen || (input && input->isQuit());
}

bool Engine::stateLoop()
{
    // Every reading of the clock in this pass gives the same time.
    const Clock::HeldPass heldPass;
    BaseState& state = *currentState;
    if (player && !player->ended() && !quitFromOutside())
        return runPlaybackPass(state);
    if (state.quitRequested || quitFromOutside())
    {
        endRecording(state);
        state.nextState = 0;
        return false;
    }
    if (state.changeRequested)
        return changeState();

    actOnWindowEvents(state);
    state.updateUnthrottled();
    if (state.changeRequested)
        return true;
    if (state.paused)
        return runPausedPass(state);
    // The end of a pause is noticed in a pass of its own; the next frame
    // comes on a later pass.
    if (StatePass::giveNotice(state, PASS_FRAME))
        return true;
    return runPass(state);
}

void Engine::switchScreenIfAsked()
{
    if (!fullscreenSwitchAsked)
        return;
    fullscreenSwitchAsked = false;
    if (GFX::toggleFullscreen() == TARNIK_OK)
        fullscreenSwitched();
}

// F11 changes nothing a state knows of; the loss of focus may pause it, so
// a recording keeps it as a pass of its own.
void Engine::actOnWindowEvents(BaseState& state)
{
    switchScreenIfAsked();
    if (focusLostSeen)
    {
        focusLostSeen = false;
        StatePass::run(state, PASS_FOCUS_LOST);
        recordPass(PASS_FOCUS_LOST);
    }
}

bool Engine::changeState()
{
    copyVariables(currentState->variables, variables);
    endRecording(*currentState);
    // The state played back goes first, then what played it.
    const std::unique_ptr<ReplayPlayer> finishedPlayer = std::move(player);
    stateManagement();
    copyVariables(variables, currentState->variables);
    currentState->setSimpleJoy(player ? &player->pad() : input.get());
    currentState->init();
    currentState->changeRequested = false;
    if (player)
        player->begin(input.get());
    return true;
}

void Engine::recordNewState()
{
    player.reset();
    recorder = std::make_unique<ReplayRecorder>(Clock::getTicks());
    if (input)
        input->setWatcher(recorder.get());
}

void Engine::playBackIntoNewState(const ReplayFile& file, const ReplayPlayer::Pace& pace,
                                  std::unique_ptr<BaseState> viewer)
{
    recorder.reset();
    player = std::make_unique<ReplayPlayer>(file, pace, std::move(viewer));
    // The state is made and started at the time the recorded one was.
    Clock::hold(player->startTime());
}

void Engine::endRecording(BaseState& state)
{
    if (!recorder)
        return;
    if (input)
        input->setWatcher(nullptr);
    const std::unique_ptr<ReplayRecorder> ended = std::move(recorder);
    recordingEnded(state, *ended);
}

void Engine::recordingEnded(BaseState&, const ReplayRecorder&) {}

void Engine::playbackEnded(BaseState& state, const ReplayPlayer::Outcome&)
{
    state.quitRequested = true;
}

std::string Engine::replayProblem(const ReplayFile&) const
{
    return std::string();
}

void Engine::recordPass(const std::uint8_t& kind)
{
    if (recorder)
        recorder->passRan(kind, Clock::getTicks());
}

// The viewer has the window: F11 as ever, and a loss of focus is theirs.
bool Engine::runPlaybackPass(BaseState& state)
{
    switchScreenIfAsked();
    if (focusLostSeen)
    {
        focusLostSeen = false;
        player->viewerLeft();
    }
    const ReplayPlayer::Step step = player->step(state);
    if (step == ReplayPlayer::DREW)
    {
        GFX::forceBlit();
        pumpAndWatchForQuit();
    }
    if (step == ReplayPlayer::ENDED)
    {
        state.changeRequested = false;
        state.quitRequested = false;
        playbackEnded(state, player->outcome());
    }
    return true;
}

bool Engine::runPausedPass(BaseState& state)
{
    // The start of a pause is noticed on its first pass, frame or not.
    StatePass::giveNotice(state, PASS_PAUSED_FRAME);
    if (frameTimer->getScaledTicks() < FRAME_UNITS)
    {
        SDL_Delay(PAUSED_SLEEP_MS);
        return true;
    }
    StatePass::run(state, PASS_PAUSED_FRAME);
    recordPass(PASS_PAUSED_FRAME);
    GFX::forceBlit();
    pumpAndWatchForQuit();
    frameTimer->start();
    return true;
}

unsigned Engine::millisecondsUntilFrame() const
{
    const int due = static_cast<int>(std::ceil(FRAME_UNITS * frameTimer->scaler));
    const int elapsed = static_cast<int>(Clock::getTicks()) - frameTimer->startTicks;
    return elapsed >= due ? 0u : static_cast<unsigned>(due - elapsed);
}

bool Engine::runPass(BaseState& state)
{
    if (frameTimer->getScaledTicks() < FRAME_UNITS)
    {
        // A pass that only sets the next deadline needs no system call. A
        // slice never runs past the moment the next frame is due: the
        // deadlines are not aligned with the frames, and sleeping to them
        // would stretch the frame interval from 34 ms to about 48.
        const unsigned sleep =
            std::min(timeRemaining(static_cast<unsigned>(frameTimer->scaler)), millisecondsUntilFrame());
        if (sleep > 0)
            SDL_Delay(sleep);
        return true;
    }
    runFrame(state);
    return true;
}

void Engine::runFrame(BaseState& state)
{
    frameTimer->start();
    const StatePass::Result ran = StatePass::run(state, PASS_FRAME);
    recordPass(PASS_FRAME);
    if (ran != StatePass::DREW)
        return;
    GFX::forceBlit();
    pumpAndWatchForQuit();
}

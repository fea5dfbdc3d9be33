#include "game/MyGame.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "game/QuintavelStates.h"
#include "game/ReplayViewer.h"
#include "game/RuleData.h"
#include "game/StateCredits.h"
#include "game/StateGameover.h"
#include "game/StateMain.h"
#include "game/StateTitle.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Hand-over values of a game played back, as the title hands them to a
// normal game, with the recorded seed.
const std::size_t TYPE_SLOT = 0;
const std::size_t MODE_SLOT = 1;
const std::size_t SEED_SLOT = 2;
const int NORMAL_GAME = 0;
// The replay the title's Replays page chose.
const std::size_t REPLAY_SLOT = 0;
// Exit statuses of a check of a replay.
const int SCORES_AGREE = 0;
const int SCORES_DIFFER = 1;

// Started where its data is not, the game would open a black window and say
// nothing: it names the places it looked in instead.
void reportMissingData(const Folders::DataSearch& search)
{
    const std::vector<std::string> looked = Folders::dataFolderCandidates(search);
    std::string places;
    for (std::size_t i = 0; i < looked.size(); ++i)
        places += (i == 0 ? "" : i + 1 == looked.size() ? " or " : ", ") + looked[i];
    std::cerr << "Quintavel: no game data (images/ or font/) in " << (places.empty() ? "any folder" : places)
              << "; install the game's data again, or start the game in a folder that holds it" << std::endl;
}

// A game closed with its window, cut short, or ended by the loss of its
// display asked for nothing.
REPLAY_ENDINGS comparable(const std::uint8_t& ending)
{
    if (ending == ENDING_WINDOW_CLOSED || ending == ENDING_DISPLAY_LOST)
        return ENDING_NONE;
    return static_cast<REPLAY_ENDINGS>(ending);
}

// A player's file for the usage: its path, or why there is none.
std::string shownPath(const std::string& folder, const std::string& name)
{
    return folder.empty() ? "(none: HOME is not set) " + name : folder + "/" + name;
}
} // namespace

MyGame::MyGame()
    : dataSearch{{"images", "font"}, QUINTAVEL_DATA_FROM_EXECUTABLE, QUINTAVEL_CONFIGURED_DATA_FOLDER},
      replays(std::string()), watchedSlot(-1), replaysPageNext(false)
{
    Tarnik::setApplicationName("Quintavel");
    // The player's folders are named after the application.
    replays = ReplayShelf(ReplayShelf::playerFolder());
}

int MyGame::init()
{
    if (Folders::enterDataFolder(dataSearch) != TARNIK_OK)
    {
        reportMissingData(dataSearch);
        return TARNIK_FILE_NOT_FOUND;
    }
    // A replay checked is shown nowhere, heard by no one and steered by its
    // own pad: the player's settings and controls play no part.
    if (replayOption != REPLAY_VERIFY)
    {
        settings.load(PlayerSettings::settingsPath());
        // The controls the player set on the Controls page.
        playerControlMap = PlayerSettings::controlMapPath();
    }
    // -F fills the screen for its run whatever the settings say, and
    // changes nothing in them.
    if (settings.fullscreen)
        GFX::setFullscreen(true);
    settings.applyVolumes();
    GFX::setWholePixels(settings.wholePixels);
    GFX::setResolution(320, 240);
    setInitialState(replayOption == REPLAY_NONE ? STATE_TITLE : STATE_REPLAY);
    // A check that does not play through says nothing, and did not agree.
    if (replayOption == REPLAY_VERIFY)
        exitStatus = SCORES_DIFFER;
    return GFX::resetScreen();
}

std::unique_ptr<StateMain> MyGame::makePlayState()
{
    return std::make_unique<StateMain>();
}

void MyGame::fullscreenSwitched()
{
    settings.keepFullscreen(GFX::getFullscreen(), PlayerSettings::settingsPath());
}

void MyGame::stateManagement()
{
    const unsigned id = currentState->nextState;
    const bool slotGiven = variables.size() > REPLAY_SLOT && variables[REPLAY_SLOT].hasInt;
    const int slot = slotGiven ? variables[REPLAY_SLOT].intValue : -1;
    currentState.reset();
    switch (id)
    {
    case STATE_BASE:
        currentState = std::make_unique<BaseState>();
        break;
    case STATE_TITLE:
        makeTitle();
        break;
    case STATE_MAIN:
        currentState = makePlayState();
        if (StateMain::playModeOf(variables) == PLAY_NORMAL)
            recordNewState();
        break;
    case STATE_REPLAY:
        if (!startReplay(slot))
        {
            replaysPageNext = true;
            makeTitle();
        }
        break;
    case STATE_CREDITS:
        currentState = std::make_unique<StateCredits>();
        break;
    case STATE_GAMEOVER:
    {
        auto gameover = std::make_unique<StateGameover>();
        gameover->replays = &replays;
        currentState = std::move(gameover);
        break;
    }
    default:
        undefinedState();
    }
}

void MyGame::makeTitle()
{
    auto title = std::make_unique<StateTitle>(settings);
    if (replaysPageNext)
        title->replaysPageSlot = std::max(watchedSlot, 0);
    replaysPageNext = false;
    currentState = std::move(title);
}

bool MyGame::startReplay(const int& slot)
{
    watchedSlot = slot;
    if (replayOption != REPLAY_NONE)
        watched = commandLineReplay;
    else
    {
        const std::string path = replays.slotPath(slot);
        if (path.empty() || watched.load(path) != TARNIK_OK || !replayProblem(watched).empty())
            return false;
    }
    const bool checking = replayOption == REPLAY_VERIFY;
    std::unique_ptr<BaseState> viewer;
    if (!checking)
        viewer = std::make_unique<ReplayViewer>();
    playBackIntoNewState(watched, checking ? ReplayPlayer::AT_ONCE : ReplayPlayer::RECORDED_PACE, std::move(viewer));
    variables.assign(SEED_SLOT + 1, Variable());
    variables[TYPE_SLOT].setInt(watched.creatureType);
    variables[MODE_SLOT].setInt(NORMAL_GAME);
    variables[SEED_SLOT].setInt(static_cast<int>(watched.seed));
    currentState = makePlayState();
    return true;
}

std::string MyGame::usage() const
{
    const std::string config = Folders::playerConfigFolder();
    const std::string data = Folders::playerDataFolder();
    std::string dataFolders;
    for (const std::string& folder : Folders::dataFolderCandidates(dataSearch))
        dataFolders += "      " + folder + "\n";
    return Engine::usage() + "\n"
                             "Files:\n"
                             "  The game's pictures, sounds, music and fonts: the first of these folders\n"
                             "  that holds images/ or font/\n" +
           dataFolders + "  " + shownPath(config, "settings.ini") +
           "\n"
           "      your settings: the volumes and full screen\n"
           "  " +
           shownPath(config, "controls.ctl") +
           "\n"
           "      your controls, as the Controls page keeps them; read when -C names no map\n"
           "  " +
           shownPath(data, "scores.scr") +
           "\n"
           "      your high-score table\n"
           "  " +
           shownPath(data, "replays/") +
           "\n"
           "      your replays: last.rpl, the last game, and place-01.rpl to place-10.rpl\n";
}

std::string MyGame::programVersion()
{
    return std::string(Tarnik::VERSION) + Tarnik::VERSION_SUFFIX;
}

REPLAY_ENDINGS MyGame::endingOf(const bool& askedToChange, const unsigned& next, const bool& askedToQuit)
{
    if (askedToQuit)
        return ENDING_QUIT_GAME;
    if (askedToChange && next == STATE_GAMEOVER)
        return ENDING_DIED;
    if (askedToChange && next == STATE_TITLE)
        return ENDING_QUIT_TO_TITLE;
    return ENDING_WINDOW_CLOSED;
}

void MyGame::recordingEnded(BaseState& state, const ReplayRecorder& recording)
{
    const auto* play = dynamic_cast<const StateMain*>(&state);
    if (!play)
        return;
    if (!recording.whole())
    {
        std::cerr << Tarnik::getApplicationName() << ": the game was too long to keep as a replay.\n";
        replays.forgetLastGame();
        return;
    }
    // A game that never ran a pass (its display went away while it was
    // being made) is no game, and the last one stays.
    if (recording.passCount() == 0)
        return;
    ReplayFile game;
    game.programVersion = programVersion();
    game.seed = play->seed;
    game.dataIdentity = play->dataIdentity;
    game.creatureType = static_cast<std::uint8_t>(play->playerType);
    game.ending =
        displayLost ? ENDING_DISPLAY_LOST : endingOf(state.changeRequested, state.nextState, state.quitRequested);
    game.startTime = recording.startTime();
    game.finalScore = play->score.getScore();
    game.passCount = recording.passCount();
    game.passes = recording.passes();
    replays.keepLastGame(game);
}

void MyGame::playbackEnded(BaseState& state, const ReplayPlayer::Outcome& outcome)
{
    if (replayOption == REPLAY_VERIFY)
        reportCheck(state, outcome);
    if (replayOption != REPLAY_NONE || outcome.viewerQuit)
    {
        state.quitRequested = true;
        return;
    }
    replaysPageNext = true;
    state.nextState = STATE_TITLE;
    state.changeRequested = true;
}

std::string MyGame::replayProblem(const ReplayFile& file) const
{
    return ReplayShelf::problemOf(file, dataIdentity());
}

// The data folder the game entered, or, before the start, the one it will
// enter; 0, checking nothing, when there is none (the start says so).
std::uint64_t MyGame::dataIdentity() const
{
    const std::string folder = Folders::dataFolder().empty() ? Folders::findDataFolder(dataSearch) : Folders::dataFolder();
    return folder.empty() ? 0 : RuleData::identityIn(folder);
}

void MyGame::reportCheck(const BaseState& state, const ReplayPlayer::Outcome& outcome)
{
    const auto* play = dynamic_cast<const StateMain*>(&state);
    const int replayed = play ? play->score.getScore() : 0;
    const REPLAY_ENDINGS ending =
        comparable(endingOf(outcome.stateAskedToChange, outcome.stateNext, outcome.stateAskedToQuit));
    std::string difference;
    if (!outcome.playedThrough())
        difference = "the game went its own way after " + std::to_string(outcome.passesPlayed) + " of " +
                     std::to_string(outcome.passCount) + " passes";
    else if (ending != comparable(watched.ending))
        difference = "the game ended otherwise";
    const bool agree = difference.empty() && replayed == watched.finalScore;
    std::cout << replayFileName << ": recorded score " << watched.finalScore << ", replayed score " << replayed
              << (agree ? "; they agree" : "; they differ");
    if (!difference.empty())
        std::cout << " (" << difference << ")";
    if (!agree && watched.programVersion != programVersion())
        std::cout << " (recorded by version " << watched.programVersion << ", this is " << programVersion() << ")";
    std::cout << std::endl;
    exitStatus = agree ? SCORES_AGREE : SCORES_DIFFER;
}

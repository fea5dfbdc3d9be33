#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "engine/replay/ReplayFile.h"
#include "game/PlayerSettings.h"
#include "game/ReplayShelf.h"

#include <memory>
#include <string>

class StateMain;

// Quintavel on the Tarnik engine: a 320x240 screen that starts on the
// title, in the folder of the game's data, with the player's settings.
// Every normal game is recorded and kept on the replay shelf; a replay is
// watched in the play state, from the title's Replays page or the command
// line, or checked headless.
class MyGame : public Engine
{
public:
    MyGame();

    // Reads the player's settings, then opens the screen: full screen when
    // they say so (or -F asked for it).
    int init() override;
    void stateManagement() override;
    void recordingEnded(BaseState& state, const ReplayRecorder& recording) override;
    void playbackEnded(BaseState& state, const ReplayPlayer::Outcome& outcome) override;
    // A creature type the game does not know, or game data other than
    // the recording's.
    std::string replayProblem(const ReplayFile& file) const override;
    // The identity of the data the rules read (RuleData) in the game's
    // data folder; 0 when there is none.
    std::uint64_t dataIdentity() const;

    // The play state, for a game and for a replay; a build of the game for
    // the tests puts one of its own in.
    virtual std::unique_ptr<StateMain> makePlayState();

    // What a replay records as the program's version: the caption's.
    static std::string programVersion();
    // How a game ended, from what the play state asked for at its end.
    static REPLAY_ENDINGS endingOf(const bool& askedToChange, const unsigned& next, const bool& askedToQuit);
    // F11 changes the full-screen setting as the Options page does, and
    // the settings file at once.
    void fullscreenSwitched() override;
    // The options, then the files the game reads and keeps, where they are
    // for this player.
    std::string usage() const override;

    // Where init looks for the data: a folder with pictures or fonts, the
    // working one first, then the installation's, then the one chosen
    // when the game was built.
    Folders::DataSearch dataSearch;
    // Read at the start; the title's Options page changes them.
    PlayerSettings settings;
    // The replays the player keeps.
    ReplayShelf replays;

private:
    // The play state made to play back the replay of the command line, or
    // the one of the shelf's slot; false when there is none to play.
    bool startReplay(const int& slot);
    void makeTitle();
    // The line of a check of a replay, and its exit status.
    void reportCheck(const BaseState& state, const ReplayPlayer::Outcome& outcome);

    // The replay being played back, and the Replays page's slot of it.
    ReplayFile watched;
    int watchedSlot;
    // The title opens on its Replays page, after a replay from there.
    bool replaysPageNext;
};

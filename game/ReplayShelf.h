#pragma once

#include "engine/replay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The games the player can watch again, in replays/ of the player's data
// folder beside the high-score table: last.rpl, the last normal game, and
// place-01.rpl to place-10.rpl, the games behind the table's places.
//
// The places follow the table's own shift: once the table file holds a new
// entry at a place, the replays of that place and the ones below move down
// one place with their entries, the replay of the entry that drops out
// goes, and the new game takes the place. They move only then, so a table
// that could not be written keeps its replays where they were, and two
// places of the same name and score keep their own games. A place's file
// is taken as that place's game only while its name and score are the
// place's, so a table and replays left out of step (a program stopped
// between the two writes) never show another entry's game.
class ReplayShelf
{
public:
    // What the Replays page offers.
    struct Entry
    {
        // "Last game", or a place: its number, name and score.
        std::string label;
        std::string path;
        // 0 for the last game, 1 to 10 for a place.
        int slot;
        bool playable;
        // Why it cannot be played.
        std::string problem;
    };

    // An empty folder keeps nothing.
    explicit ReplayShelf(std::string folder);
    // replays/ in the player's data folder; "" when the player has none.
    static std::string playerFolder();

    const std::string& folder() const { return shelf; }
    std::string lastGamePath() const;
    // Place 0 is the best.
    std::string placePath(const std::size_t& place) const;
    // The file of a slot as the page numbers them; "" for none.
    std::string slotPath(const int& slot) const;

    // A normal game has ended: it becomes the last game, and is written at
    // once. TARNIK_OK, or TARNIK_UNABLE_TO_SAVE (said on standard error).
    int keepLastGame(const ReplayFile& game);
    // The last game was not kept: nothing is attached to a place until
    // the next is.
    void forgetLastGame() { lastGameHeld = false; }
    // The last game's score was entered in the table under `name`: the
    // name goes into the last game's file. Nothing is named unless the
    // last game ended with the creature's death and its score is the one
    // entered.
    void nameEntered(const std::string& name, const std::uint32_t& score);
    // The table file now holds that entry at `place` of its `tableSize`
    // places, the entries from there down moved one place down: their
    // replays follow, and the last game (named as above) takes the place.
    // Once per game.
    void placeTaken(const std::string& name, const std::uint32_t& score, const std::size_t& place,
                    const std::size_t& tableSize);

    // The last game when there is one, then every place of the table
    // with a replay of its own, best first.
    std::vector<Entry> entries(const std::vector<std::string>& names, const std::vector<std::uint32_t>& scores) const;
    // Whether a loaded place file is the game of that place.
    static bool belongsTo(const ReplayFile& game, const std::string& name, const std::uint32_t& score);
    // Why a replay that reads cannot be played by this game, with the data
    // of identity `data` (RuleData; 0 leaves the data unchecked): a
    // creature type it does not know, or data other than the recording's,
    // which would play another game. "" when it can be played.
    static std::string problemOf(const ReplayFile& game, const std::uint64_t& data);

    // The identity of the data the game runs with, against which entries
    // checks each replay; 0 checks nothing.
    std::uint64_t dataIdentity = 0;

    // The game that ended last in this run, until a name was entered for it.
    bool holdsLastGame() const { return lastGameHeld; }
    const ReplayFile& lastGame() const { return held; }

private:
    bool isTheLastGame(const std::uint32_t& score) const;
    int save(const ReplayFile& game, const std::string& path) const;
    void movePlacesDown(const std::size_t& from, const std::size_t& tableSize) const;

    std::string shelf;
    ReplayFile held;
    bool lastGameHeld;
};

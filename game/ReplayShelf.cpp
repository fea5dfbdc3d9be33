/*
 * Names and moves the replay files in the shelf folder and lists them for the Replays page.
 * keepLastGame holds a copy of the finished game and writes last.rpl. nameEntered and placeTaken
 * use that held game only when its ending is a death and its score matches the table entry: they
 * name it, shift the lower places down and copy it into the place file. entries reads the files
 * back, keeps a place file only while its name and score match that place of the table, and checks
 * each file with problemOf.
 */
#include "game/ReplayShelf.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Folders.h"
#include "engine/core/PlayerFiles.h"
#include "game/Node.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace
{
const char* const FOLDER_NAME = "replays";
const char* const LAST_GAME_FILE = "last.rpl";
const char* const LAST_GAME_LABEL = "Last game";
const int LAST_GAME_SLOT = 0;
const std::size_t MOST_PLACES = 10;

std::string twoDigits(const std::size_t& number)
{
    // Place numbers are written in two digits: placePath(0) is place-01.rpl and placePath(9) is
    // place-10.rpl.
    return (number < 10 ? "0" : "") + std::to_string(number);
}

bool isThere(const std::string& path)
{
    std::error_code error;
    // The error_code form does not throw, and a path whose existence cannot be checked counts as
    // absent.
    return fs::exists(path, error);
}
} // namespace

ReplayShelf::ReplayShelf(std::string folder) : shelf(std::move(folder)), lastGameHeld(false) {}

std::string ReplayShelf::playerFolder()
{
    const std::string data = Folders::playerDataFolder();
    return data.empty() ? std::string() : data + "/" + FOLDER_NAME;
}

std::string ReplayShelf::lastGamePath() const
{
    return shelf.empty() ? std::string() : shelf + "/" + LAST_GAME_FILE;
}

std::string ReplayShelf::placePath(const std::size_t& place) const
{
    return shelf.empty() ? std::string() : shelf + "/place-" + twoDigits(place + 1) + ".rpl";
}

std::string ReplayShelf::slotPath(const int& slot) const
{
    if (slot == LAST_GAME_SLOT)
        return lastGamePath();
    // Slot 0 is the last game, slots 1 to 10 are places 0 to 9, and any other slot has no file.
    if (slot < 1 || static_cast<std::size_t>(slot) > MOST_PLACES)
        return std::string();
    return placePath(static_cast<std::size_t>(slot - 1));
}

// A player without a folder keeps no replays, and is told so by the
// files that need it more (the settings, the table).
int ReplayShelf::save(const ReplayFile& game, const std::string& path) const
{
    if (shelf.empty())
        return TARNIK_UNABLE_TO_SAVE;
    return PlayerFiles::save("replay", path, game.toBytes(), "");
}

int ReplayShelf::keepLastGame(const ReplayFile& game)
{
    // The game is held even when writing last.rpl fails, so it can still be named and placed.
    held = game;
    lastGameHeld = true;
    return save(held, lastGamePath());
}

bool ReplayShelf::isTheLastGame(const std::uint32_t& score) const
{
    return lastGameHeld && held.ending == ENDING_DIED && static_cast<std::uint32_t>(held.finalScore) == score;
}

void ReplayShelf::nameEntered(const std::string& name, const std::uint32_t& score)
{
    // Skipped when the held game already has this name, so the file is not written again for
    // nothing.
    if (!isTheLastGame(score) || held.name == name)
        return;
    held.name = name;
    save(held, lastGamePath());
}

void ReplayShelf::placeTaken(const std::string& name, const std::uint32_t& score, const std::size_t& place,
                             const std::size_t& tableSize)
{
    if (!isTheLastGame(score))
        return;
    nameEntered(name, score);
    // The held game is released before the place check, so a score that lands off the table also
    // ends its chance at a place.
    lastGameHeld = false;
    if (place >= tableSize || place >= MOST_PLACES)
        return;
    movePlacesDown(place, std::min(tableSize, MOST_PLACES));
    save(held, placePath(place));
}

// From the bottom up, each replay takes the place below its own; where a
// place had none, the place below is left with none either. A replay that
// cannot move leaves its place with none rather than with the game of the
// entry that was there before.
void ReplayShelf::movePlacesDown(const std::size_t& from, const std::size_t& tableSize) const
{
    // From 2 in a table of 10: placePath(9) takes placePath(8)'s file, replacing the replay that
    // drops out, then 8 takes 7's, and so on down to 3 taking 2's, which leaves place 2 free for
    // the new game.
    for (std::size_t to = tableSize - 1; to > from; --to)
    {
        const std::string source = placePath(to - 1);
        const std::string target = placePath(to);
        std::error_code error;
        bool moved = false;
        if (isThere(source))
        {
            fs::rename(source, target, error);
            moved = !error;
        }
        if (!moved)
            fs::remove(target, error);
    }
}

std::string ReplayShelf::problemOf(const ReplayFile& game, const std::uint64_t& data)
{
    if (game.creatureType < AMOEBA_RED || game.creatureType > AMOEBA_GREEN)
        return "a creature type this game does not know";
    // The check is skipped when either identity is 0.
    if (data != 0 && game.dataIdentity != 0 && game.dataIdentity != data)
        return "recorded with game data other than this game's, with which it would play another game";
    return std::string();
}

bool ReplayShelf::belongsTo(const ReplayFile& game, const std::string& name, const std::uint32_t& score)
{
    return game.name == name && static_cast<std::uint32_t>(game.finalScore) == score;
}

std::vector<ReplayShelf::Entry> ReplayShelf::entries(const std::vector<std::string>& names,
                                                     const std::vector<std::uint32_t>& scores) const
{
    std::vector<Entry> found;
    if (shelf.empty())
        return found;
    ReplayFile game;
    if (isThere(lastGamePath()))
    {
        // One ReplayFile is reused for every file. A file that does not load is still listed, with
        // the problem its load gave.
        const bool read = game.load(lastGamePath()) == TARNIK_OK;
        const std::string problem = read ? problemOf(game, dataIdentity) : game.problem;
        found.push_back({LAST_GAME_LABEL, lastGamePath(), LAST_GAME_SLOT, problem.empty(), problem});
    }
    const std::size_t places = std::min({names.size(), scores.size(), MOST_PLACES});
    for (std::size_t place = 0; place < places; ++place)
    {
        const std::string path = placePath(place);
        if (!isThere(path))
            continue;
        const bool read = game.load(path) == TARNIK_OK;
        // Another place's game, left behind by a table that moved on.
        if (read && !belongsTo(game, names[place], scores[place]))
            continue;
        const std::string problem = read ? problemOf(game, dataIdentity) : game.problem;
        // For place 0 with 1200 points the label is "1  " + name + "  1200".
        const std::string label = std::to_string(place + 1) + "  " + names[place] + "  " + std::to_string(scores[place]);
        found.push_back({label, path, static_cast<int>(place + 1), problem.empty(), problem});
    }
    return found;
}

#pragma once

#include "game/ReplayShelf.h"
#include "game/TitleMenu.h"

#include <cstdint>
#include <string>
#include <vector>

class Menu;
class SimpleJoy;

// The title's Replays page, reached from the Extras page: "Last game" and
// every place of the high-score table that has a replay of its own, under
// the names of their columns (" 1  AMY        9000"), then "Back", spread down
// the panel; the selected line is marked "> <". B on a replay watches it;
// one that cannot be played says "unplayable" on its line and is not
// watched.
class ReplaysPage
{
public:
    // What the title does after the page saw the pad.
    enum Outcome
    {
        STAY,
        LEAVE,
        WATCH,
        START_GAME
    };

    // The player's replays, and the table beside them.
    ReplaysPage();

    // Reads the replays and the table again and builds the page in the
    // title's menu, the replay of the slot selected (the first entry when
    // it has none).
    void show(Menu& menu, const int& slot);
    // One action for the controls down in this frame (the pad updated).
    Outcome handleInput(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds);
    // The replay chosen by the last WATCH: 0 the last game, 1 to 10 a place.
    int chosenSlot() const { return chosen; }

    // The line of a replay as the page shows it: a place with the name and
    // score of the table, the score right-aligned in `scoreWidth`.
    static std::string lineOf(const ReplayShelf::Entry& entry, const std::string& name, const std::uint32_t& score,
                              const std::size_t& scoreWidth);
    // The names of the columns over such lines.
    static std::string columnNames(const std::size_t& scoreWidth);

    // Where the replays and the table are; the player's data folder's.
    std::string replaysFolder;
    std::string tableFile;
    // As the page shows them, after the heading.
    std::vector<ReplayShelf::Entry> entries;

private:
    int backIndex() const;

    int chosen;
};

#include "game/ReplaysPage.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Folders.h"
#include "engine/input/SimpleJoy.h"
#include "engine/ui/Menu.h"
#include "game/HiScore.h"
#include "game/RuleData.h"

namespace
{
// Thirteen lines at most: in the small font they fit the room the title
// leaves the panel, starting here.
const float PAGE_X = 71.0f;
const float PAGE_Y = 77.0f;
const char* const SCORE_FILE = "scores.scr";
const char* const NOTHING_KEPT = "No game kept yet";
const char* const UNPLAYABLE = "cannot be played";
} // namespace

ReplaysPage::ReplaysPage() : replaysFolder(ReplayShelf::playerFolder()), chosen(-1)
{
    const std::string data = Folders::playerDataFolder();
    tableFile = data.empty() ? std::string() : data + "/" + SCORE_FILE;
}

// A place that cannot be played shows its number and name, and says so
// where its score would stand.
std::string ReplaysPage::lineOf(const ReplayShelf::Entry& entry)
{
    if (entry.playable)
        return entry.label;
    const std::size_t score = entry.slot > 0 ? entry.label.rfind("  ") : std::string::npos;
    return entry.label.substr(0, score) + "  " + UNPLAYABLE;
}

int ReplaysPage::backIndex() const
{
    // The heading, the replays or the line that says there are none.
    return 1 + static_cast<int>(entries.empty() ? 1 : entries.size());
}

void ReplaysPage::show(Menu& menu, const int& slot)
{
    // A table that cannot be read has no places with replays.
    HiScore table;
    if (tableFile.empty() || table.loadScores(tableFile) != TARNIK_OK)
        table.initialiseTables();
    ReplayShelf shelf(replaysFolder);
    shelf.dataIdentity = RuleData::identityIn(Folders::dataFolder());
    entries = shelf.entries(table.names, table.scores);

    TitleMenu::startPage(menu, PAGE_X, PAGE_Y, TitleMenu::SMALL_FONT_SIZE);
    TitleMenu::addTextEntry(menu, "Replays", false);
    int selected = backIndex();
    for (std::size_t n = 0; n < entries.size(); ++n)
    {
        TitleMenu::addTextEntry(menu, lineOf(entries[n]), true);
        if (selected == backIndex() || entries[n].slot == slot)
            selected = 1 + static_cast<int>(n);
    }
    if (entries.empty())
        TitleMenu::addTextEntry(menu, NOTHING_KEPT, false);
    TitleMenu::addTextEntry(menu, "Back", true);
    menu.setSelection(selected);
}

ReplaysPage::Outcome ReplaysPage::handleInput(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds)
{
    // As on the title's other pages, one control acts in a frame, and
    // acting releases them all.
    Outcome outcome = STAY;
    const int selected = menu.getSelection();
    if (pad.isUp() || pad.isDown())
    {
        pad.isUp() ? menu.menuUp() : menu.menuDown();
        TitleMenu::play(sounds.move);
    }
    else if (pad.isB())
    {
        const std::size_t entry = static_cast<std::size_t>(selected - 1);
        if (selected == backIndex())
        {
            TitleMenu::play(sounds.confirm);
            outcome = LEAVE;
        }
        else if (selected >= 1 && entry < entries.size() && entries[entry].playable)
        {
            TitleMenu::play(sounds.confirm);
            chosen = entries[entry].slot;
            outcome = WATCH;
        }
        else
            TitleMenu::play(sounds.back);
    }
    else
    {
        const TitleMenu::PageKey key = TitleMenu::pageKey(pad, sounds);
        if (key == TitleMenu::NO_PAGE_KEY)
            return STAY;
        outcome = key == TitleMenu::PAGE_KEY_START ? START_GAME : LEAVE;
    }
    pad.resetKeys();
    return outcome;
}

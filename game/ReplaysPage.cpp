#include "game/ReplaysPage.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Folders.h"
#include "engine/graphics/Text.h"
#include "engine/input/SimpleJoy.h"
#include "engine/ui/Menu.h"
#include "game/HiScore.h"
#include "game/RuleData.h"

#include <algorithm>

namespace
{
const char* const SCORE_FILE = "scores.scr";
const char* const NOTHING_KEPT = "No game kept yet";
// Where its score would stand, in a column as wide as a score's.
const char* const UNPLAYABLE = "unplayable";
const char* const LAST_GAME = "Last game";
// Columns: the place, right-aligned; the name; the score, right-aligned.
const std::size_t PLACE_WIDTH = 2;
const char* const PLACE_HEADING = "#";
const char* const NAME_HEADING = "Name";
const char* const SCORE_HEADING = "Score";
const char MARK_BEFORE = '>';
const char MARK_AFTER = '<';

std::string rightAligned(const std::string& text, const std::size_t& width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padded(std::string text, const std::size_t& width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}
} // namespace

ReplaysPage::ReplaysPage() : replaysFolder(ReplayShelf::playerFolder()), chosen(-1)
{
    const std::string data = Folders::playerDataFolder();
    tableFile = data.empty() ? std::string() : data + "/" + SCORE_FILE;
}

// A place that cannot be played shows its number and name, and says so
// where its score would stand.
std::string ReplaysPage::lineOf(const ReplayShelf::Entry& entry, const std::string& name,
                                const std::uint32_t& score, const std::size_t& scoreWidth)
{
    if (entry.slot <= 0)
        return LAST_GAME;
    const std::string place = rightAligned(std::to_string(entry.slot), PLACE_WIDTH) + "  " + name + "  ";
    return place + (entry.playable ? rightAligned(std::to_string(score), scoreWidth) : UNPLAYABLE);
}

// "Name" stands one place further than the names of three letters.
std::string ReplaysPage::columnNames(const std::size_t& scoreWidth)
{
    return rightAligned(PLACE_HEADING, PLACE_WIDTH) + "  " + NAME_HEADING + " " +
           rightAligned(SCORE_HEADING, scoreWidth);
}

int ReplaysPage::backIndex() const
{
    // The heading, the column names and the replays, or the line that
    // says there are none.
    return entries.empty() ? 2 : 2 + static_cast<int>(entries.size());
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

    // As wide as the widest score, or word in its place, on the page.
    std::size_t scoreWidth = std::string(SCORE_HEADING).size();
    for (const ReplayShelf::Entry& entry : entries)
        if (entry.slot > 0)
        {
            const std::uint32_t score = table.scores[static_cast<std::size_t>(entry.slot - 1)];
            const std::size_t width = entry.playable ? std::to_string(score).size() : std::string(UNPLAYABLE).size();
            scoreWidth = std::max(scoreWidth, width);
        }
    std::vector<std::string> lines;
    std::size_t widest = 0;
    for (const ReplayShelf::Entry& entry : entries)
    {
        const std::size_t place = entry.slot > 0 ? static_cast<std::size_t>(entry.slot - 1) : 0;
        lines.push_back(lineOf(entry, table.names[place], table.scores[place], scoreWidth));
        widest = std::max(widest, lines.back().size());
    }

    // The large letters while the lines fit the room with them.
    const std::size_t lineCount = 2 + std::max<std::size_t>(entries.size(), 1);
    TitleMenu::startTextPage(menu, TitleMenu::Y_SHARE);
    const TitlePanel::Area room = TitleMenu::room();
    if (menu.font && static_cast<int>(lineCount) * menu.font->getDimensions("A").y > room.y1 - room.y0)
        TitleMenu::startPage(menu, menu.position.x, menu.position.y, TitleMenu::SMALL_FONT_SIZE);

    TitleMenu::addTextEntry(menu, "Replays", false);
    int selected = backIndex();
    if (entries.empty())
        TitleMenu::addTextEntry(menu, NOTHING_KEPT, false);
    else
        TitleMenu::addTextEntry(menu, columnNames(scoreWidth), false);
    for (std::size_t n = 0; n < entries.size(); ++n)
    {
        // As wide as the widest, so that the marks stand in one column.
        TitleMenu::addTextEntry(menu, padded(lines[n], widest), true);
        if (selected == backIndex() || entries[n].slot == slot)
            selected = 2 + static_cast<int>(n);
    }
    TitleMenu::addTextEntry(menu, "Back", true);
    menu.setSelectionMarks(MARK_BEFORE, MARK_AFTER);
    TitleMenu::spreadLines(menu);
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
        const std::size_t entry = static_cast<std::size_t>(selected - 2);
        if (selected == backIndex())
        {
            TitleMenu::play(sounds.confirm);
            outcome = LEAVE;
        }
        else if (selected >= 2 && entry < entries.size() && entries[entry].playable)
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

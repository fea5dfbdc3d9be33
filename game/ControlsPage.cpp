#include "game/ControlsPage.h"

#include "engine/audio/Sound.h"
#include "engine/core/Clock.h"
#include "engine/core/ErrorHandler.h"
#include "engine/graphics/Text.h"
#include "engine/input/BindingEditor.h"
#include "engine/input/KeyMap.h"
#include "engine/input/SimpleJoy.h"
#include "engine/ui/Menu.h"
#include "engine/util/StringUtility.h"
#include "game/TitlePanel.h"

#include <algorithm>

namespace
{
// Columns: the control, its key, its pad button, two spaces apart at the
// least. Every control's line is as wide as the widest, so that the marks
// of the selected one stand in one column at the right, clear of the pad
// column. The heading names the key and pad columns over them; its own
// word starts where the marks do.
const std::size_t KEY_COLUMN = 8;
const std::size_t BUTTON_COLUMN = 19;
const std::size_t LINE_WIDTH = 22;
const char* const HEADING = "Controls";
const char* const KEY_HEADING = "Key";
const char* const BUTTON_HEADING = "Pad";
const std::size_t MARK_WIDTH = 2;
const char MARK_BEFORE = '>';
const char MARK_AFTER = '<';
// "Back" stands beside "Default controls", clear of its closing mark.
const char* const DEFAULTS = "Default controls";
const std::size_t LONGEST_KEY_NAME = BUTTON_COLUMN - KEY_COLUMN - 2;
const unsigned MS_PER_SECOND = 1000;

std::string inColumns(std::string control, const std::string& key, const std::string& button)
{
    control.resize(KEY_COLUMN, ' ');
    std::string line = control + key;
    line.resize(BUTTON_COLUMN, ' ');
    line += button;
    line.resize(LINE_WIDTH, ' ');
    return line;
}

std::string replacedStart(const std::string& text, const std::string& start, const std::string& by)
{
    return text.compare(0, start.size(), start) == 0 ? by + text.substr(start.size()) : text;
}
} // namespace

ControlsPage::ControlsPage(const std::string& controlMapPath)
    : changed(false), path(controlMapPath), waitingRow(-1), waitStart(0), secondsShown(0)
{
}

int ControlsPage::defaultsRow() const
{
    return FIRST_CONTROL_ROW + static_cast<int>(BindingEditor::controls().size());
}

int ControlsPage::controlOfRow(const int& row)
{
    return BindingEditor::controls()[static_cast<std::size_t>(row - FIRST_CONTROL_ROW)];
}

int ControlsPage::backRow() const
{
    return defaultsRow() + 1;
}

std::string ControlsPage::shownKeyName(const int& key)
{
    std::string name = BindingEditor::keyName(key);
    name = replacedStart(replacedStart(name, "left ", "l "), "right ", "r ");
    name = StringUtility::upper(name);
    if (name.size() > LONGEST_KEY_NAME)
        name.resize(LONGEST_KEY_NAME);
    return name;
}

std::string ControlsPage::lineOf(SimpleJoy& pad, const int& row) const
{
    if (row == defaultsRow())
        return DEFAULTS;
    if (row == backRow())
        return "Back";
    if (row == HEADING_ROW)
    {
        std::string heading = HEADING;
        heading.resize(MARK_WIDTH + KEY_COLUMN, ' ');
        heading += KEY_HEADING;
        heading.resize(MARK_WIDTH + BUTTON_COLUMN, ' ');
        return heading + BUTTON_HEADING;
    }
    if (row < FIRST_CONTROL_ROW || row > defaultsRow())
        return std::string();
    const int control = controlOfRow(row);
    const std::string name = KeyMap::nameOfControl(control);
    if (row == waitingRow)
    {
        std::string line = name;
        line.resize(KEY_COLUMN, ' ');
        line += "KEY OR BUTTON? " + std::to_string(secondsLeft());
        line.resize(std::max(line.size(), LINE_WIDTH), ' ');
        return line;
    }
    const BindingEditor editor(pad);
    const int key = editor.keyOf(control);
    const int button = editor.buttonOf(control);
    return inColumns(name, key == 0 ? "-" : shownKeyName(key), button < 0 ? "-" : std::to_string(button));
}

void ControlsPage::show(Menu& menu, SimpleJoy& pad, const int& selected)
{
    const TitlePanel::Area room = TitleMenu::room();
    TitleMenu::startPage(menu, static_cast<float>(room.x0), static_cast<float>(room.y0),
                         TitleMenu::SMALL_FONT_SIZE);
    for (int row = 0; row <= backRow(); ++row)
        TitleMenu::addTextEntry(menu, lineOf(pad, row), row != HEADING_ROW);
    menu.setSelectionMarks(MARK_BEFORE, MARK_AFTER);
    layOut(menu);
    menu.setSelection(selected);
}

// Rows a line apart filling the room: the heading at its top, "Default
// controls" and "Back" side by side at its bottom, the controls between
// with what room is left split above and below them. The heading's word
// starts where the marks do.
void ControlsPage::layOut(Menu& menu)
{
    if (!menu.font || menu.items.empty())
        return;
    const TitlePanel::Area room = TitleMenu::room();
    const int lineHeight = menu.font->getDimensions("A").y;
    const int charWidth = menu.font->getDimensions("A").x;  // the font is even
    const int rows = static_cast<int>(menu.items.size()) - 1;
    const int spare = std::max(0, room.y1 - room.y0 - rows * lineHeight);
    const float left = static_cast<float>(room.x0);
    for (int row = 0; row < static_cast<int>(menu.items.size()); ++row)
    {
        int y = room.y0 + row * lineHeight;
        if (row > HEADING_ROW)
            y += spare / 2;
        if (row >= static_cast<int>(menu.items.size()) - 2)
            y = room.y1 - lineHeight;
        float x = left;
        if (row == HEADING_ROW)
            x -= static_cast<float>(MARK_WIDTH * static_cast<std::size_t>(charWidth));
        if (row == static_cast<int>(menu.items.size()) - 1)
            x += static_cast<float>(menu.font->getDimensions(std::string(1, MARK_BEFORE) + " " + DEFAULTS + " " +
                                                             std::string(1, MARK_AFTER))
                                        .x);
        menu.items[static_cast<std::size_t>(row)]->setPosition(Vector2df(x, static_cast<float>(y)));
    }
}

void ControlsPage::refreshAll(SimpleJoy& pad, Menu& menu)
{
    for (int row = 0; row <= backRow(); ++row)
        menu.setMenuItemText(row, lineOf(pad, row));
}

ControlsPage::Outcome ControlsPage::handleInput(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds)
{
    if (isWaiting())
    {
        bindCaptured(pad, menu, sounds);
        return STAY;
    }
    Outcome outcome = STAY;
    const int selected = menu.getSelection();
    if (pad.isUp() || pad.isDown())
    {
        pad.isUp() ? menu.menuUp() : menu.menuDown();
        TitleMenu::play(sounds.move);
    }
    else if (pad.isB())
    {
        TitleMenu::play(sounds.confirm);
        if (selected == backRow())
            outcome = LEAVE;
        else if (selected == defaultsRow())
        {
            BindingEditor(pad).restoreDefaults();
            changed = true;
            refreshAll(pad, menu);
        }
        else if (selected >= FIRST_CONTROL_ROW && selected < defaultsRow())
        {
            startWaiting(pad, menu, selected);
            return STAY;
        }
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

// The next key or button pressed is the pad's to capture, not to act on.
void ControlsPage::startWaiting(SimpleJoy& pad, Menu& menu, const int& row)
{
    pad.resetKeys();
    pad.capturePress();
    waitingRow = row;
    waitStart = Clock::getTicks();
    secondsShown = secondsLeft();
    menu.setMenuItemText(row, lineOf(pad, row));
}

// A key or button that cannot be bound (one without a name in control
// maps, or one whose taking would leave a control without) is refused
// with the back sound, and the page waits on.
void ControlsPage::bindCaptured(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds)
{
    const SimpleJoy::Press press = pad.takePress();
    if (press.kind == SimpleJoy::Press::NOTHING)
        return;
    BindingEditor editor(pad);
    const int control = controlOfRow(waitingRow);
    const BindingEditor::Result result =
        press.kind == SimpleJoy::Press::KEY ? editor.bindKey(control, press.code) : editor.bindButton(control, press.code);
    if (result != BindingEditor::BOUND && result != BindingEditor::UNCHANGED)
    {
        TitleMenu::play(sounds.back);
        pad.capturePress();
        return;
    }
    changed = changed || result == BindingEditor::BOUND;
    TitleMenu::play(sounds.confirm);
    stopWaiting(pad, menu);
    refreshAll(pad, menu);
}

void ControlsPage::stopWaiting(SimpleJoy& pad, Menu& menu)
{
    const int row = waitingRow;
    waitingRow = -1;
    pad.stopCapture();
    pad.resetKeys();
    menu.setMenuItemText(row, lineOf(pad, row));
}

int ControlsPage::secondsLeft() const
{
    const unsigned waited = Clock::getTicks() - waitStart;
    if (waited >= WAIT_MS)
        return 0;
    return static_cast<int>((WAIT_MS - waited + MS_PER_SECOND - 1) / MS_PER_SECOND);
}

void ControlsPage::update(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds)
{
    if (!isWaiting())
        return;
    const int seconds = secondsLeft();
    if (seconds == 0)
    {
        TitleMenu::play(sounds.back);
        stopWaiting(pad, menu);
        return;
    }
    if (seconds != secondsShown)
    {
        secondsShown = seconds;
        menu.setMenuItemText(waitingRow, lineOf(pad, waitingRow));
    }
}

void ControlsPage::leave(SimpleJoy& pad)
{
    if (isWaiting())
    {
        waitingRow = -1;
        pad.stopCapture();
    }
    if (!changed)
        return;
    keepChanges(pad);
}

void ControlsPage::keepChanges(SimpleJoy& pad)
{
    if (!changed)
        return;
    changed = false;
    BindingEditor(pad).save(path);
}

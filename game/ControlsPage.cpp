/*
 * Runs the title menu's controls page: one row per bindable control, showing its key and pad
 * button, then a row to restore defaults and a row to go back. handleInput moves the selection or
 * acts on B. Choosing a control row starts a wait in which the pad captures the next press; later
 * calls hand that press to bindCaptured, while update counts the wait down and ends it at zero.
 * Any binding change sets changed, and leave or keepChanges then saves the control map to the
 * page's path.
 */
#include "game/ControlsPage.h"

#include "engine/audio/Sound.h"
#include "engine/core/Clock.h"
#include "engine/core/ErrorHandler.h"
#include "engine/input/BindingEditor.h"
#include "engine/input/KeyMap.h"
#include "engine/input/SimpleJoy.h"
#include "engine/ui/Menu.h"
#include "engine/util/StringUtility.h"


namespace
{
// The page has fourteen lines: in the small font they fit the room the
// title leaves the panel, starting here.
const float PAGE_X = 80.0f;
const float PAGE_Y = 77.0f;
// Columns: the control, its key, its pad button. Every control's line is
// as wide as the widest, so that the marks of the selected one stand in
// one column at the right.
const std::size_t KEY_COLUMN = 7;
const std::size_t BUTTON_COLUMN = 17;
const std::size_t LINE_WIDTH = 23;
// With columns at 7 and 17, a key name keeps at most 9 characters, so a space always separates the
// key from the button.
const std::size_t LONGEST_KEY_NAME = BUTTON_COLUMN - KEY_COLUMN - 1;
const unsigned MS_PER_SECOND = 1000;

// Each part is padded or cut to its column: a control name longer than 7 characters is truncated,
// and every line ends at exactly 23 characters.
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
    // Only a matching prefix is swapped; a text shorter than the prefix fails the comparison and
    // comes back unchanged.
    return text.compare(0, start.size(), start) == 0 ? by + text.substr(start.size()) : text;
}
} // namespace

ControlsPage::ControlsPage(const std::string& controlMapPath)
    : changed(false), path(controlMapPath), waitingRow(-1), waitStart(0), secondsShown(0)
{
}

// Rows 0 to n-1 are the controls in BindingEditor's order, row n restores the defaults and row n+1
// is Back.
int ControlsPage::defaultsRow() const
{
    return static_cast<int>(BindingEditor::controls().size());
}

int ControlsPage::backRow() const
{
    return defaultsRow() + 1;
}

// For example "left alt" becomes "l alt", then "L ALT"; anything longer than 9 characters is cut
// to fit its column.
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
        return "Default controls";
    if (row == backRow())
        return "Back";
    // Rows outside the menu give an empty line, so only control rows reach the lookup below.
    if (row < 0 || row > defaultsRow())
        return std::string();
    const int control = BindingEditor::controls()[static_cast<std::size_t>(row)];
    const std::string name = KeyMap::nameOfControl(control);
    // While waiting, the row shows the countdown in place of the key and button columns.
    if (row == waitingRow)
    {
        std::string line = name;
        line.resize(KEY_COLUMN, ' ');
        line += "KEY OR BUTTON? " + std::to_string(secondsLeft());
        line.resize(LINE_WIDTH, ' ');
        return line;
    }
    const BindingEditor editor(pad);
    const int key = editor.keyOf(control);
    const int button = editor.buttonOf(control);
    // A key of 0 or a negative button shows as "-".
    return inColumns(name, key == 0 ? "-" : shownKeyName(key), button < 0 ? "-" : "Pad " + std::to_string(button));
}

void ControlsPage::show(Menu& menu, SimpleJoy& pad, const int& selected)
{
    TitleMenu::startPage(menu, PAGE_X, PAGE_Y, TitleMenu::SMALL_FONT_SIZE);
    // Rows are added in order, so a menu item's index is its row number.
    for (int row = 0; row <= backRow(); ++row)
        TitleMenu::addTextEntry(menu, lineOf(pad, row), true);
    menu.setSelection(selected);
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
        else
        {
            startWaiting(pad, menu, selected);
            // startWaiting has already reset the keys, so this returns before the reset below.
            return STAY;
        }
    }
    else
    {
        const TitleMenu::PageKey key = TitleMenu::pageKey(pad, sounds);
        if (key == TitleMenu::NO_PAGE_KEY)
            return STAY;
        // The start key begins the game; any other page key leaves the page.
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
    // Recording the shown value lets update rewrite the line only when the whole-second count
    // changes.
    secondsShown = secondsLeft();
    menu.setMenuItemText(row, lineOf(pad, row));
}

// A key or button that cannot be bound (one without a name in control
// maps, or one whose taking would leave a control without) is refused
// with the back sound, and the page waits on.
void ControlsPage::bindCaptured(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds)
{
    const SimpleJoy::Press press = pad.takePress();
    // No press has been captured yet, so the page keeps waiting.
    if (press.kind == SimpleJoy::Press::NOTHING)
        return;
    BindingEditor editor(pad);
    const int control = BindingEditor::controls()[static_cast<std::size_t>(waitingRow)];
    const BindingEditor::Result result =
        press.kind == SimpleJoy::Press::KEY ? editor.bindKey(control, press.code) : editor.bindButton(control, press.code);
    // A refused press re-arms the capture, so the next press is tried in its place.
    if (result != BindingEditor::BOUND && result != BindingEditor::UNCHANGED)
    {
        TitleMenu::play(sounds.back);
        pad.capturePress();
        return;
    }
    // An UNCHANGED result still confirms and ends the wait, but it does not mark the page changed,
    // so nothing is saved for it.
    changed = changed || result == BindingEditor::BOUND;
    TitleMenu::play(sounds.confirm);
    stopWaiting(pad, menu);
    refreshAll(pad, menu);
}

void ControlsPage::stopWaiting(SimpleJoy& pad, Menu& menu)
{
    // waitingRow is cleared before the redraw so that lineOf draws the normal line for the row.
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
    // The count rounds up: with 1 ms left it shows 1, so 0 appears only once the wait is over.
    return static_cast<int>((WAIT_MS - waited + MS_PER_SECOND - 1) / MS_PER_SECOND);
}

void ControlsPage::update(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds)
{
    if (!isWaiting())
        return;
    const int seconds = secondsLeft();
    // A timeout plays the back sound and restores the row without binding anything.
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
        // The wait is cancelled without redrawing the row, since no menu is at hand here.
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
    // Clearing the flag first means repeated calls write the file only once per set of changes.
    changed = false;
    BindingEditor(pad).save(path);
}

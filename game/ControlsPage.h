#pragma once

#include "game/TitleMenu.h"

#include <string>

class Menu;
class SimpleJoy;

// The title's Controls page, reached from the Options page: every control
// of the pad with the key and the pad button bound to it, then "Default
// controls" and "Back". B on a control waits for the key or pad button to
// bind to it, saying so on its line: a key binds the keyboard, a pad
// button the pad, and one another control had swaps with it. Nothing
// pressed for five seconds leaves the control as it was. The map is kept
// in the player's control map file when the page is left after a change.
class ControlsPage
{
public:
    enum Outcome
    {
        STAY,
        LEAVE,
        START_GAME
    };
    // How long the page waits for a key or button, in milliseconds.
    static constexpr unsigned WAIT_MS = 5000;

    // The file may be "" when there is no folder for it.
    explicit ControlsPage(const std::string& controlMapPath);

    // The lines after the controls'.
    int defaultsRow() const;
    int backRow() const;

    // Builds the page in the title's menu, the row selected.
    void show(Menu& menu, SimpleJoy& pad, const int& selected);
    // One action for the controls down in this frame, or the binding of
    // the key or button the pad captured for the control waiting.
    Outcome handleInput(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds);
    // Counts the wait down and ends it when the time is up.
    void update(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds);
    // Stops waiting, and writes the map when the page changed it since
    // the last save.
    void leave(SimpleJoy& pad);
    // Writes the map when the page changed it since the last save, and
    // nothing else: no call reaches SDL.
    void keepChanges(SimpleJoy& pad);

    bool isWaiting() const { return waitingRow >= 0; }
    // The line of a row as the page shows it.
    std::string lineOf(SimpleJoy& pad, const int& row) const;
    // A key's name in capitals, shortened to fit its column.
    static std::string shownKeyName(const int& key);

    bool changed;

private:
    void startWaiting(SimpleJoy& pad, Menu& menu, const int& row);
    void bindCaptured(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds);
    void stopWaiting(SimpleJoy& pad, Menu& menu);
    void refreshAll(SimpleJoy& pad, Menu& menu);
    int secondsLeft() const;

    std::string path;
    // The row of the control waiting for a key or button; -1 when none.
    int waitingRow;
    unsigned waitStart;
    int secondsShown;
};

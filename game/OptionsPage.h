#pragma once

#include "game/TitleMenu.h"

#include <functional>
#include <string>

class Menu;
class PlayerSettings;
class SimpleJoy;

// The title's Options page, reached from the Extras page: the volume of
// the music and of the sounds (LEFT and RIGHT, 0 to 10, heard at once),
// full screen and scaling (LEFT, RIGHT or B), and the way to the Controls
// page. The volumes and the scaling are kept in the settings file when the
// page is left after a change; a switch of the screen is kept at once, as
// F11's is.
class OptionsPage
{
public:
    enum Entry
    {
        HEADING,
        MUSIC,
        SOUNDS,
        FULL_SCREEN,
        SCALING,
        CONTROLS,
        BACK
    };
    // What the title does after the page saw the pad.
    enum Outcome
    {
        STAY,
        LEAVE,
        OPEN_CONTROLS,
        START_GAME
    };

    // The settings are the game's and outlive the page; the file's path
    // may be "" when there is no folder for it.
    OptionsPage(PlayerSettings& settings, const std::string& settingsPath);

    // Builds the page in the title's menu, the entry selected.
    void show(Menu& menu, const Entry& selected);
    // One action for the controls down in this frame (the pad updated).
    Outcome handleInput(SimpleJoy& pad, Menu& menu, const TitleMenu::Sounds& sounds);
    // Keeps the page true to the screen, which F11 switches too.
    void update(Menu& menu);
    // Writes the settings when the page changed a volume since the last save.
    void save();

    // The line of an entry as the page shows it.
    std::string lineOf(const Entry& entry) const;

    // How the page switches the screen and learns whether it is full:
    // GFX's, unless a test gives its own.
    std::function<int()> switchScreen;
    std::function<bool()> screenIsFull;
    bool changed;

private:
    void changeLevel(int& level, const int& step, Menu& menu);
    void switchFullScreen(Menu& menu);
    void switchScaling(Menu& menu);
    void refresh(Menu& menu, const Entry& entry);

    PlayerSettings& settings; // the game's; outlives the page
    std::string path;
    bool fullShown;
};

#pragma once

class BaseState;
class Menu;
class Rectangle;
class SimpleJoy;

// The pause menu of a game, and of a replay being watched: "Pause Menu"
// over "Resume", "Quit to Title" and "Quit Game" in yellow, on a
// translucent black panel a little left of the middle of the screen.
namespace PauseMenu
{
enum PAUSE_ENTRIES
{
    PAUSE_RESUME = 1,
    PAUSE_QUIT_TO_TITLE = 2,
    PAUSE_QUIT_GAME = 3
};

// Builds the menu, "Resume" selected, and its panel.
void load(Menu& menu, Rectangle& panel);
// From a pad just read: UP and DOWN move the selection; B chooses it.
// Each press acted on releases the pad. The entry chosen, or -1.
int read(Menu& menu, SimpleJoy& pad);
// Does what the entry chosen means to the paused state: resumes it, or
// asks for the title, or for the end of the program. Nothing for -1.
void carryOut(const int& choice, BaseState& state);
// The panel, then the menu, over whatever the screen shows.
void render(Menu& menu, Rectangle& panel);
} // namespace PauseMenu

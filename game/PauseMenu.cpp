/*
 * Runs the play state's pause menu: load fills the menu and its translucent panel, read turns this
 * frame's pad into a chosen entry, render draws the panel under the menu, and carryOut applies the
 * choice to the state.
 */
#include "game/PauseMenu.h"

#include "engine/core/BaseState.h"
#include "engine/graphics/Colour.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/Rectangle.h"
#include "engine/input/SimpleJoy.h"
#include "engine/ui/Menu.h"
#include "game/QuintavelStates.h"

namespace PauseMenu
{
namespace
{
const float X_SHARE = 0.15169014f;
const float Y_SHARE = 0.333f;
const int PANEL_WIDTH = 222;
const int PANEL_HEIGHT = 80;
const unsigned char PANEL_ALPHA = 64;
const int FONT_SIZE = 16;
const char* const FONT_FILE = "font/origami.ttf";
} // namespace

void load(Menu& menu, Rectangle& panel)
{
    // On a 320x240 screen, x is 320*0.15169014, about 48.5, and y is 240*0.333, about 79.9; the
    // menu sits at the truncated 48,79, the panel at the unrounded point.
    const float x = static_cast<float>(GFX::getXResolution()) * X_SHARE;
    const float y = static_cast<float>(GFX::getYResolution()) * Y_SHARE;
    menu.clear();
    menu.setPosition(Vector2df(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y))));
    menu.loadFont(FONT_FILE, FONT_SIZE);
    menu.setTextColour(Colour(YELLOW));
    menu.setSelection(PAUSE_RESUME);
    const char* const entries[] = {"Pause Menu", "Resume", "Quit to Title", "Quit Game"};
    for (const char* entry : entries)
    {
        menu.addItem(STRING_ITEM);
        // The first entry is the heading, so the selection never stops on it.
        menu.setIsSelectable(entry != entries[0]);
        menu.setMenuItemText(entry);
    }

    panel.colour = Colour(0, 0, 0, PANEL_ALPHA);
    panel.position = Vector2df(x, y);
    panel.width = PANEL_WIDTH;
    panel.height = PANEL_HEIGHT;
    panel.resize();
    panel.setRectangle();
}

int read(Menu& menu, SimpleJoy& pad)
{
    if (pad.isUp())
    {
        menu.menuUp();
        pad.resetKeys();
    }
    if (pad.isDown())
    {
        menu.menuDown();
        pad.resetKeys();
    }
    // Without B, -1 tells the caller nothing was chosen, though up or down may still have moved
    // the selection.
    if (!pad.isB())
        return -1;
    pad.resetKeys();
    return menu.getSelection();
}

void render(Menu& menu, Rectangle& panel)
{
    panel.render();
    menu.render();
}

void carryOut(const int& choice, BaseState& state)
{
    switch (choice)
    {
    case PAUSE_RESUME:
        state.paused = false;
        break;
    case PAUSE_QUIT_TO_TITLE:
        state.changeRequested = true;
        state.nextState = STATE_TITLE;
        break;
    case PAUSE_QUIT_GAME:
        state.quitRequested = true;
        state.nextState = 0;
        break;
    default:
        break;
    }
}
} // namespace PauseMenu

/*
 * Runs the state that watches a replay. init loads the pause menu and its panel and fixes the
 * label's corner once. Both input handlers read the pad, where START flips the paused flag. While
 * paused, the pause menu is read, updated and drawn. Losing focus pauses as START would.
 */
#include "game/ReplayViewer.h"

#include "engine/graphics/Colour.h"
#include "engine/graphics/GFX.h"
#include "engine/input/SimpleJoy.h"
#include "game/PauseMenu.h"
#include "game/QuintavelStates.h"

namespace
{
const char* const FONT_FILE = "font/origami.ttf";
const unsigned LABEL_FONT_SIZE = 12;
const char* const LABEL = "Replay";
// From the lower right corner.
const int LABEL_MARGIN = 5;
} // namespace

ReplayViewer::ReplayViewer() = default;

void ReplayViewer::init()
{
    PauseMenu::load(pauseMenu, pausePanel);
    label.loadFont(FONT_FILE, LABEL_FONT_SIZE);
    label.setColour(Colour(WHITE));
    // Measured by printing nowhere.
    label.print(nullptr, LABEL);
    const Vector2di extent = label.getLastExtent();
    // The label's right and bottom edges sit LABEL_MARGIN pixels inside the screen. For example, a
    // 320x240 screen and a 40x12 extent give (275, 223).
    labelPosition = Vector2di(GFX::getXResolution() - extent.x - LABEL_MARGIN,
                              GFX::getYResolution() - extent.y - LABEL_MARGIN);
}

void ReplayViewer::readPad()
{
    if (!input)
        return;
    input->update();
    if (input->isStart())
    {
        paused = !paused;
        // The keys are cleared so that the START press that just resumed play is not also read by
        // the pause menu in handleInputPaused.
        input->resetKeys();
    }
}

void ReplayViewer::handleInput()
{
    readPad();
}

void ReplayViewer::handleInputPaused()
{
    readPad();
    if (!input)
        return;
    // readPad may have just unpaused, but the menu is still read this frame, with the keys already
    // cleared.
    PauseMenu::carryOut(PauseMenu::read(pauseMenu, *input), *this);
}

void ReplayViewer::updatePaused()
{
    pauseMenu.update();
}

void ReplayViewer::onFocusLost()
{
    if (paused)
        return;
    paused = true;
    if (input)
        input->resetKeys();
}

void ReplayViewer::render()
{
    label.setPosition(labelPosition.x, labelPosition.y);
    label.print(LABEL);
}

void ReplayViewer::renderPaused()
{
    PauseMenu::render(pauseMenu, pausePanel);
}

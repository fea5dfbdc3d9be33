#pragma once

#include "engine/core/BaseState.h"
#include "engine/graphics/Rectangle.h"
#include "engine/graphics/Text.h"
#include "engine/ui/Menu.h"
#include "engine/util/Vector2di.h"

// Whoever watches a replay, beside the game played back: START pauses the
// watching with a game's pause menu ("Quit to Title" stops watching,
// "Quit Game" ends the program), as leaving the window does; the d-pad
// steers nothing. "Replay" stands in a corner while the game plays. The
// recorded game's own pauses are part of what is played back.
class ReplayViewer : public BaseState
{
public:
    ReplayViewer();

    using BaseState::render;
    using BaseState::renderPaused;
    void init() override;
    void handleInput() override;
    void handleInputPaused() override;
    void updatePaused() override;
    // Over the recorded game's picture.
    void render() override;
    void renderPaused() override;
    void onFocusLost() override;

    Menu pauseMenu;
    Rectangle pausePanel;
    Text label;
    Vector2di labelPosition;

private:
    // Reads the pad, where START pauses or resumes.
    void readPad();
};

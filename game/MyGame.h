#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "game/PlayerSettings.h"

// Quintavel on the Tarnik engine: a 320x240 screen that starts on the
// title, in the folder of the game's data, with the player's settings.
class MyGame : public Engine
{
public:
    MyGame();

    // Reads the player's settings, then opens the screen: full screen when
    // they say so (or -F asked for it).
    int init() override;
    void stateManagement() override;
    // F11 changes the full-screen setting as the Options page does, and
    // the settings file at once.
    void fullscreenSwitched() override;

    // Where init looks for the data: a folder with pictures or fonts, the
    // working one first, then the installation's, then the one chosen
    // when the game was built.
    Folders::DataSearch dataSearch;
    // Read at the start; the title's Options page changes them.
    PlayerSettings settings;
};

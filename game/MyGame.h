#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Folders.h"

// Quintavel on the Tarnik engine: a 320x240 screen that starts on the
// title, in the folder of the game's data.
class MyGame : public Engine
{
public:
    MyGame();

    int init() override;
    void stateManagement() override;

    // Where init looks for the data: a folder with pictures or fonts, the
    // working one first, then the installation's, then the one chosen
    // when the game was built.
    Folders::DataSearch dataSearch;
};

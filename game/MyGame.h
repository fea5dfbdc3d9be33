#pragma once

#include "engine/core/Engine.h"

// The ids of Quintavel's screens, as states write them into nextState.
enum QUINTAVEL_STATES
{
    STATE_TITLE = 2,
    STATE_MAIN = 4,
    STATE_CREDITS = 5,
    STATE_GAMEOVER = 6
};

// Quintavel on the Tarnik engine: a 320x240 screen that starts on the
// title.
class MyGame : public Engine
{
public:
    MyGame();

    int init() override;
    void stateManagement() override;
};

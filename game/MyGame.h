#pragma once

#include "engine/core/Engine.h"

// Quintavel on the Tarnik engine: a 320x240 screen that starts on the
// title.
class MyGame : public Engine
{
public:
    MyGame();

    int init() override;
    void stateManagement() override;
};

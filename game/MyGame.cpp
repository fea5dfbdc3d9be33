#include "game/MyGame.h"

#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "game/StateMain.h"
#include "game/StateTitle.h"

#include <memory>

MyGame::MyGame()
{
    Tarnik::setApplicationName("Quintavel");
}

int MyGame::init()
{
    GFX::setResolution(320, 240);
    setInitialState(STATE_TITLE);
    return GFX::resetScreen();
}

void MyGame::stateManagement()
{
    const unsigned id = currentState->nextState;
    currentState.reset();
    switch (id)
    {
    case STATE_BASE:
        currentState = std::make_unique<BaseState>();
        break;
    case STATE_MAIN:
        currentState = std::make_unique<StateMain>();
        break;
    // The game-over and credits screens are not built yet: both lead back
    // to the title.
    case STATE_TITLE:
    case STATE_CREDITS:
    case STATE_GAMEOVER:
        currentState = std::make_unique<StateTitle>();
        break;
    default:
        undefinedState();
    }
}

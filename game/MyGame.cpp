#include "game/MyGame.h"

#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "game/StateCredits.h"
#include "game/StateGameover.h"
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
    case STATE_TITLE:
        currentState = std::make_unique<StateTitle>();
        break;
    case STATE_MAIN:
        currentState = std::make_unique<StateMain>();
        break;
    case STATE_CREDITS:
        currentState = std::make_unique<StateCredits>();
        break;
    case STATE_GAMEOVER:
        currentState = std::make_unique<StateGameover>();
        break;
    default:
        undefinedState();
    }
}

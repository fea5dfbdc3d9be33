#include "game/MyGame.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "game/QuintavelStates.h"
#include "game/StateCredits.h"
#include "game/StateGameover.h"
#include "game/StateMain.h"
#include "game/StateTitle.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

namespace
{
// The game reads its data from the working folder. Started elsewhere (from
// the source folder, say) it would open a black window and say nothing; a
// folder with neither pictures nor fonts cannot be the data folder.
bool dataFolderFound()
{
    std::error_code error;
    return std::filesystem::is_directory("images", error) || std::filesystem::is_directory("font", error);
}

void reportMissingData()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    std::cerr << "Quintavel: no game data (images/ or font/) in " << (error ? std::string(".") : folder.string())
              << "; start the game with scripts/play.sh from its source folder, or with the installed quintavel command"
              << std::endl;
}
} // namespace

MyGame::MyGame()
{
    Tarnik::setApplicationName("Quintavel");
}

int MyGame::init()
{
    if (!dataFolderFound())
    {
        reportMissingData();
        return TARNIK_FILE_NOT_FOUND;
    }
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

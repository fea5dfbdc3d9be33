#include "game/MyGame.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "game/QuintavelStates.h"
#include "game/StateCredits.h"
#include "game/StateGameover.h"
#include "game/StateMain.h"
#include "game/StateTitle.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Started where its data is not, the game would open a black window and say
// nothing: it names the places it looked in instead.
void reportMissingData(const Folders::DataSearch& search)
{
    const std::vector<std::string> looked = Folders::dataFolderCandidates(search);
    std::string places;
    for (std::size_t i = 0; i < looked.size(); ++i)
        places += (i == 0 ? "" : i + 1 == looked.size() ? " or " : ", ") + looked[i];
    std::cerr << "Quintavel: no game data (images/ or font/) in " << (places.empty() ? "any folder" : places)
              << "; install the game's data again, or start the game in a folder that holds it" << std::endl;
}
} // namespace

MyGame::MyGame()
    : dataSearch{{"images", "font"}, QUINTAVEL_DATA_FROM_EXECUTABLE, QUINTAVEL_CONFIGURED_DATA_FOLDER}
{
    Tarnik::setApplicationName("Quintavel");
}

int MyGame::init()
{
    if (Folders::enterDataFolder(dataSearch) != TARNIK_OK)
    {
        reportMissingData(dataSearch);
        return TARNIK_FILE_NOT_FOUND;
    }
    settings.load(PlayerSettings::settingsPath());
    // The controls the player set on the Controls page.
    playerControlMap = PlayerSettings::controlMapPath();
    // -F fills the screen for its run whatever the settings say, and
    // changes nothing in them.
    if (settings.fullscreen)
        GFX::setFullscreen(true);
    settings.applyVolumes();
    GFX::setResolution(320, 240);
    setInitialState(STATE_TITLE);
    return GFX::resetScreen();
}

void MyGame::fullscreenSwitched()
{
    settings.fullscreen = GFX::getFullscreen();
    settings.save(PlayerSettings::settingsPath());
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
        currentState = std::make_unique<StateTitle>(settings);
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

#include "engine/core/ErrorHandler.h"
#include "game/MyGame.h"

#include <SDL/SDL.h>

#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    const ErrorHandler handler("Tarnik says: ");
    auto game = std::make_unique<MyGame>();

    std::cout << handler.getErrorString(game->handleArgs(argc, argv)) << std::flush;
    const int startCode = game->tarnikInit();
    std::cout << handler.getErrorString(startCode) << std::flush;

    if (startCode == TARNIK_OK)
        while (game->stateLoop())
        {
        }

    std::cout << handler.getErrorString(TARNIK_SHUTDOWN) << std::flush;
    game.reset();
    std::cout << handler.getErrorString(TARNIK_GOODBYE) << std::flush;
    SDL_Quit();
    return startCode;
}

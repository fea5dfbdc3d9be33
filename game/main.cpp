/*
 * Runs the game: Engine::run gets a new MyGame and the command line.
 */
#include "game/MyGame.h"

#include <memory>

int main(int argc, char** argv)
{
    return Engine::run(std::make_unique<MyGame>(), argc, argv);
}

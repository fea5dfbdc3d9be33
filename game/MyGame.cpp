#include "game/MyGame.h"

#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "game/QuintavelStates.h"
#include "game/StateCredits.h"
#include "game/StateGameover.h"
#include "game/StateMain.h"
#include "game/StateTitle.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
// A hook for the end-to-end tests, which need a game that ends on cue:
// with QUINTAVEL_END_GAME="frames,points" in the environment, a normal
// game gains the points and then ends as a bitten-off head ends it, with
// the score so far handed to the game-over screen, after that many frames.
class StateMainEndingOnCue : public StateMain
{
public:
    StateMainEndingOnCue(const int& frames, const int& points) : framesLeft(frames), points(points) {}

    void update() override
    {
        StateMain::update();
        if (playMode != PLAY_NORMAL || changeRequested || --framesLeft > 0)
            return;
        score.changeScore(points);
        variables.resize(2);
        variables[1].setInt(score.getScore());
        nextState = STATE_GAMEOVER;
        changeRequested = true;
    }

private:
    int framesLeft;
    int points;
};

std::unique_ptr<BaseState> makePlayState()
{
    const char* endGame = std::getenv("QUINTAVEL_END_GAME");
    int frames = 0;
    int points = 0;
    if (endGame && std::sscanf(endGame, "%d,%d", &frames, &points) == 2)
        return std::make_unique<StateMainEndingOnCue>(frames, points);
    return std::make_unique<StateMain>();
}
} // namespace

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
        currentState = makePlayState();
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

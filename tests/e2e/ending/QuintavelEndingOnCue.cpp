// The game as the end-to-end tests need it: a normal game that ends on
// cue. With QUINTAVEL_TEST_END_AFTER="frames,points" in the environment, a
// normal game gains the points and then ends, as a head bitten off by a
// Speed creature ends it, with the score and that reason handed to the
// game-over screen, after that many frames. A game the creature loses sooner gains the points as it ends, so
// that a game that goes badly by chance still reaches the name entry. Its
// games are recorded as any normal game is, and a replay of
// one played by this build ends on the same cue. Built from the same game
// library as quintavel; never installed.
#include "engine/core/Engine.h"
#include "game/MyGame.h"
#include "game/QuintavelStates.h"
#include "game/StateMain.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
class StateMainEndingOnCue : public StateMain
{
public:
    StateMainEndingOnCue(const int& frames, const int& points) : framesLeft(frames), points(points) {}

    void update() override
    {
        StateMain::update();
        if (playMode != PLAY_NORMAL || cued)
            return;
        const bool lostSooner = changeRequested && nextState == STATE_GAMEOVER;
        if (!lostSooner && (changeRequested || --framesLeft > 0))
            return;
        cued = true;
        score.changeScore(points);
        if (!lostSooner)
            endReason = END_BITTEN_BY_SPEED;
        variables.resize(4);
        variables[1].setInt(score.getScore());
        variables[3].setInt(endReason);
        nextState = STATE_GAMEOVER;
        changeRequested = true;
    }

private:
    int framesLeft;
    int points;
    bool cued = false;
};

class QuintavelEndingOnCue : public MyGame
{
public:
    QuintavelEndingOnCue(const int& frames, const int& points) : frames(frames), points(points) {}

    // For a game, and for a replay of one, which then ends as it did.
    std::unique_ptr<StateMain> makePlayState() override
    {
        return std::make_unique<StateMainEndingOnCue>(frames, points);
    }

private:
    int frames;
    int points;
};
} // namespace

int main(int argc, char** argv)
{
    const char* cue = std::getenv("QUINTAVEL_TEST_END_AFTER");
    int frames = 0;
    int points = 0;
    if (!cue || std::sscanf(cue, "%d,%d", &frames, &points) != 2)
    {
        std::fprintf(stderr, "QUINTAVEL_TEST_END_AFTER=\"frames,points\" is needed\n");
        return 2;
    }
    return Engine::run(std::make_unique<QuintavelEndingOnCue>(frames, points), argc, argv);
}

// A game's seed and its input make the whole game only if nothing else
// draws from the game's sequence: the screens around a game (the title,
// the credits, the game over with its table and fountains) and the
// engine's effects draw from sources of their own.

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/GFX.h"
#include "engine/particles/Emitter.h"
#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"
#include "game/HiScore.h"
#include "game/PlayerSettings.h"
#include "game/StateCredits.h"
#include "game/StateGameover.h"
#include "game/StateTitle.h"
#include "tests/game/AfterGameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
const int GAME_SEED = 4321;

// The next draws of the game's sequence are those of a sequence freshly
// seeded with GAME_SEED: nothing drew from it since it was seeded.
void expectUntouched()
{
    RandomGenerator fresh(GAME_SEED);
    for (int n = 0; n < 20; ++n)
        ASSERT_EQ(Random::generator().next(), fresh.next()) << "draw " << n;
}

// A screen made, started and run for a while, as the engine runs it.
void runScreen(BaseState& state, SimpleJoy& pad, FakeClock& clock, const int& frames)
{
    state.setSimpleJoy(&pad);
    state.init();
    state.changeRequested = false;
    for (int n = 0; n < frames; ++n)
    {
        clock.advance(500);
        state.updateUnthrottled();
        state.handleInput();
        state.update();
        state.render();
    }
}

class GameSequenceTest : public AfterGameFixture
{
};

TEST_F(GameSequenceTest, NothingOutsideAGameDrawsFromItsSequence)
{
    PlayerSettings settings;
    const struct
    {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"the title", [&] {
             StateTitle title(settings);
             runScreen(title, *pad, clock, 60);
         }},
        {"the credits", [&] {
             StateCredits credits;
             runScreen(credits, *pad, clock, 60);
         }},
        {"the game over with a score", [&] {
             StateGameover gameover;
             gameover.variables.resize(2);
             gameover.variables[1].setInt(1000);
             runScreen(gameover, *pad, clock, 60);
         }},
        {"the high-score file saved and read", [&] {
             HiScore table;
             ASSERT_EQ(table.saveScores("scores.scr"), TARNIK_OK);
             HiScore read;
             ASSERT_EQ(read.loadScores("scores.scr"), TARNIK_OK);
         }},
        {"particles and static", [&] {
             Emitter emitter;
             emitter.setMax(50);
             emitter.setMaxVelocity(Vector2df(2.0f, 2.0f));
             emitter.setDeviation(1.0f);
             emitter.setLifeTime(100);
             for (int n = 0; n < 20; ++n)
                 emitter.update();
             GFX::renderStatic(0, 0, 320, 240, 2, -1);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Random::setSeed(GAME_SEED);
        c.run();
        expectUntouched();
    }
}
} // namespace

/*
 * Checks the steering brain of a creature. Its constructor draws a heading of 0 to 7 from the
 * shared random generator and starts switched off with a last distance of 99999. Each update
 * compares the squared distances of the old and new head from the target. In an active mode it
 * then keeps the heading or draws a new one, and the tests tell which by whether the shared
 * generator advanced.
 */
#include "game/SnakeBrain.h"

#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// A heading a draw of 0..7 can never give, to see whether one was drawn.
const unsigned UNDRAWN = 99;
} // namespace

TEST(SnakeBrainTest, StartsOffAndFarAwayWithARandomHeading)
{
    Random::setSeed(5);
    const SnakeBrain brain;
    // The expected heading is the first draw after seeding, taken mod 8.
    EXPECT_EQ(brain.direction, static_cast<unsigned>(RandomGenerator(5).next() % 8));
    EXPECT_EQ(brain.mode, BRAIN_OFF);
    EXPECT_EQ(brain.lastDistance, 99999u);
    EXPECT_EQ(brain.random.min, 0);
    EXPECT_EQ(brain.random.max, 7);
}

TEST(SnakeBrainTest, UpdateKeepsTheHeadingOnlyWhileTheStepServesTheMode)
{
    // The head stood 5 from the target (squared 25) before the step.
    const Vector2di target(0, 0);
    // Against the old squared distance of 25, closer gives 18, level gives 25 and farther gives
    // 32.
    const Vector2di oldHead(3, 4);
    const Vector2di closer(3, 3);
    const Vector2di level(4, 3);
    const Vector2di farther(4, 4);
    struct Case
    {
        std::string name;
        int mode;
        Vector2di newHead;
        bool redraws;
        unsigned lastDistance;
    };
    // An unknown mode records the distance but keeps the heading and makes no draw.
    const Case cases[] = {
        {"hunting closer", BRAIN_HUNT, closer, false, 25},
        {"hunting level", BRAIN_HUNT, level, true, 25},
        {"hunting farther", BRAIN_HUNT, farther, true, 25},
        {"foraging closer", BRAIN_FORAGE, closer, false, 25},
        {"foraging level", BRAIN_FORAGE, level, true, 25},
        {"foraging farther", BRAIN_FORAGE, farther, true, 25},
        {"fleeing farther", BRAIN_FLEE, farther, false, 25},
        {"fleeing level", BRAIN_FLEE, level, true, 25},
        {"fleeing closer", BRAIN_FLEE, closer, true, 25},
        {"off", BRAIN_OFF, farther, false, 99999},
        {"unknown mode", 7, farther, false, 25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SnakeBrain brain;
        brain.mode = c.mode;
        brain.direction = UNDRAWN;
        // A redraw must equal the shared generator's raw draw mod 8, whatever these limits say.
        brain.random.setLimits(3, 3);
        Random::setSeed(11);
        brain.update(target, c.newHead, oldHead);
        // One more draw after update shows whether update used one. It equals a fresh seed-11
        // generator's first draw if update drew nothing, and its second draw if update drew.
        const int nextDraw = Random::generator().next();

        RandomGenerator expected(11);
        const int firstDraw = expected.next();
        if (c.redraws)
        {
            EXPECT_EQ(brain.direction, static_cast<unsigned>(firstDraw % 8));
            EXPECT_EQ(nextDraw, expected.next());
        }
        else
        {
            EXPECT_EQ(brain.direction, UNDRAWN);
            EXPECT_EQ(nextDraw, firstDraw);
        }
        // In every case but off, lastDistance ends as the old head's squared distance of 25, even
        // when the new head is nearer; an off brain leaves 99999.
        EXPECT_EQ(brain.lastDistance, c.lastDistance);
    }
}

TEST(SnakeBrainTest, DistancesFarBeyondTheScreenDoNotOverflow)
{
    SnakeBrain brain;
    brain.mode = BRAIN_HUNT;
    brain.direction = UNDRAWN;
    // The squared distances, 2500000000 and 49999 squared = 2499900001, exceed a 32-bit int but
    // fit a 32-bit unsigned. The step is closer, so the heading stays.
    brain.update(Vector2di(0, 0), Vector2di(49999, 0), Vector2di(50000, 0));
    EXPECT_EQ(brain.lastDistance, 2500000000u);
    EXPECT_EQ(brain.direction, UNDRAWN);
}

/*
 * Tests for AnimatedParticle, which draws and steps an AnimatedSprite that is shared rather than
 * owned. The tests check that update advances that animation by the animation's own timer, moves
 * the particle by its velocity and counts one step of age. They check that changeAlpha writes to
 * the shared image's alpha, and that a particle with no animation only moves.
 */
#include "engine/particles/AnimatedParticle.h"

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/AnimatedSprite.h"
#include "tests/engine/particles/ParticlePictures.h"

#include <gtest/gtest.h>

class AnimatedParticleTest : public VideoModeFixture
{
protected:
    void loadTwoFrames() { ASSERT_EQ(animation.loadFrames(writeTwoFrames(files), 2, 1), TARNIK_OK); }

    AnimatedSprite animation;
};

TEST_F(AnimatedParticleTest, UpdateStepsTheSharedAnimationAndMoves)
{
    loadTwoFrames();
    AnimatedParticle particle;
    particle.animation = &animation;
    particle.velocity = Vector2df(1.5f, 0.0f);
    // The particle's timer is set 5000 ticks back so the check below can show that update leaves
    // it alone.
    particle.timer.startTicks -= 5000;
    // Only the animation's timer decides the frame: 1000 ticks back makes a step due, so frame 0
    // becomes frame 1.
    animation.timer.startTicks -= 1000;
    particle.update();

    EXPECT_EQ(animation.getCurrentFrame(), 1);
    EXPECT_FLOAT_EQ(particle.position.x, 1.5f);
    EXPECT_EQ(particle.age, 1);
    EXPECT_GE(particle.timer.getScaledTicks(), 5000) << "its own timer is left alone";

    particle.setPosition(Vector2df(30.9f, 40.1f));
    fillAll(screen, Colour(BLACK));
    particle.render(screen);
    // The only lit pixel lands at (31, 41) for a position of (30.9, 40.1).
    EXPECT_TRUE(shows(screen, 31, 41, Colour(YELLOW)));
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 1);
}

TEST_F(AnimatedParticleTest, ChangeAlphaWrapsTheSharedAlpha)
{
    loadTwoFrames();
    AnimatedParticle particle;
    particle.animation = &animation;
    animation.image.setAlpha(250);
    particle.changeAlpha(10);
    // Alpha wraps rather than clamps: 250 + 10 = 260, which comes back as 260 - 256 = 4.
    EXPECT_EQ(animation.image.getAlpha(), 4);
}

TEST_F(AnimatedParticleTest, WithoutAnimationOnlyMoves)
{
    AnimatedParticle particle;
    particle.velocity = Vector2df(0.0f, 2.0f);
    particle.update();
    particle.changeAlpha(3);
    fillAll(screen, Colour(BLACK));
    particle.render(screen);
    EXPECT_FLOAT_EQ(particle.position.y, 2.0f);
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 0);
}

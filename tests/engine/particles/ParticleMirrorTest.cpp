/*
 * Checks the mirror's collide. A particle inside the region is moved back by its velocity and
 * loses its acceleration. It then either bounces, with its velocity reversed and scaled by the
 * damping, or is respawned when it moves up or its sideways or downward speed is tiny. With the
 * emitter stopped, only the step back happens, and particles outside keep everything.
 */
#include "engine/particles/ParticleMirror.h"

#include "tests/engine/particles/ColliderFixture.h"

#include <gtest/gtest.h>

#include <vector>

class ParticleMirrorTest : public ColliderFixture
{
};

// Particles inside step back and lose their acceleration; then they bounce
// with damped speed, or are absorbed (respawned) when moving up or almost
// straight down.
TEST_F(ParticleMirrorTest, BouncesOrAbsorbs)
{
    struct Case
    {
        const char* name;
        Vector2df at;
        Vector2df velocity;
        Vector2df damping;
        bool stopped;
        bool absorbed;
        Vector2df bounced; // the velocity afterwards when not absorbed
    };
    // With damping 0.1, velocity (2,3) bounces to (-0.2,-0.3): each component is negated and
    // multiplied by the damping.
    const Vector2df usual(0.1f, 0.1f);
    // On the left edge x=10 only y is reversed, and on the top edge y=20 only x. A speed of 0.002
    // across or down still bounces, while 0.001 or less in either is absorbed, whatever the sign
    // of the sideways speed.
    const std::vector<Case> cases = {
        {"inside", {15.0f, 25.0f}, {2.0f, 3.0f}, usual, false, false, {-0.2f, -0.3f}},
        {"left edge keeps x", {10.0f, 25.0f}, {2.0f, 3.0f}, usual, false, false, {2.0f, -0.3f}},
        {"top edge keeps y", {15.0f, 20.0f}, {-2.0f, 3.0f}, usual, false, false, {0.2f, 3.0f}},
        {"other damping", {15.0f, 25.0f}, {2.0f, 3.0f}, {0.5f, 1.0f}, false, false, {-1.0f, -3.0f}},
        {"slow but moving", {15.0f, 25.0f}, {0.002f, 0.002f}, usual, false, false, {-0.0002f, -0.0002f}},
        {"moving up", {15.0f, 25.0f}, {2.0f, -1.0f}, usual, false, true, {}},
        {"almost straight down", {15.0f, 25.0f}, {0.0005f, 3.0f}, usual, false, true, {}},
        {"no sideways speed", {15.0f, 25.0f}, {-0.001f, 3.0f}, usual, false, true, {}},
        {"hardly falling", {15.0f, 25.0f}, {2.0f, 0.001f}, usual, false, true, {}},
        {"absorbed while stopped", {15.0f, 25.0f}, {2.0f, -1.0f}, usual, true, false, {2.0f, -1.0f}},
    };
    for (const Case& c : cases)
    {
        ParticleMirror mirror;
        region(mirror);
        // Each case gets a new mirror, but the emitter and particle 0 belong to the fixture and
        // are set again here by setStopped and place.
        mirror.damping = c.damping;
        emitter.setStopped(c.stopped);
        Particle& particle = place(0, c.at, c.velocity);
        mirror.collide();

        EXPECT_EQ(respawned(particle), c.absorbed) << c.name;
        if (c.absorbed)
            continue;
        // The step back uses the velocity from before the bounce, so the position ends at the
        // start minus that velocity.
        EXPECT_FLOAT_EQ(particle.position.x, c.at.x - c.velocity.x) << c.name;
        EXPECT_FLOAT_EQ(particle.position.y, c.at.y - c.velocity.y) << c.name;
        EXPECT_EQ(particle.acceleration, Vector2df(0.0f, 0.0f)) << c.name;
        EXPECT_FLOAT_EQ(particle.velocity.x, c.bounced.x) << c.name;
        EXPECT_FLOAT_EQ(particle.velocity.y, c.bounced.y) << c.name;
    }
}

TEST_F(ParticleMirrorTest, LeavesParticlesOutsideAlone)
{
    ParticleMirror mirror;
    region(mirror);
    Particle& particle = place(0, Vector2df(20.5f, 25.0f), Vector2df(2.0f, 3.0f));
    mirror.collide();
    EXPECT_EQ(particle.position, Vector2df(20.5f, 25.0f));
    EXPECT_EQ(particle.velocity, Vector2df(2.0f, 3.0f));
    // Outside the region, at x 20.5, the acceleration of (1,1) the particle starts with is kept.
    EXPECT_EQ(particle.acceleration, Vector2df(1.0f, 1.0f));
}

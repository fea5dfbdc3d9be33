/*
 * Checks that the killer respawns every particle inside its region through the particle's emitter,
 * held-back entries included. It also checks that entries of a second emitter that were never
 * placed are passed over. When the emitter is stopped, particles inside are only stepped back by
 * their velocity instead.
 */
#include "engine/particles/ParticleKiller.h"

#include "tests/engine/particles/ColliderFixture.h"

#include <gtest/gtest.h>

class ParticleKillerTest : public ColliderFixture
{
};

// Held-back entries count too, and empty entries of another emitter are
// skipped.
TEST_F(ParticleKillerTest, SendsEveryParticleInsideBackToItsEmitter)
{
    ParticleKiller killer;
    Emitter empty;
    empty.setMax(3);
    empty.setParticleType(MODEL3D_PARTICLE);
    // The extra emitter is added before region, so the killer holds two emitters. Its three
    // entries are never placed, so collide must pass over them.
    killer.addEmitter(&empty);
    region(killer);
    ASSERT_EQ(emitter.inactive, 1);
    Particle& live = place(0, Vector2df(20.0f, 30.0f), Vector2df(2.0f, 3.0f));
    Particle& outside = place(1, Vector2df(21.0f, 30.0f), Vector2df(2.0f, 3.0f));
    // Entry 9 sits on the region's top-left corner with no velocity; as a held-back entry it must
    // still be respawned.
    Particle& heldBack = place(9, Vector2df(10.0f, 20.0f), Vector2df(0.0f, 0.0f));
    killer.collide();

    EXPECT_TRUE(respawned(live));
    EXPECT_TRUE(respawned(heldBack));
    // Respawning also gives the particle a new colour, checked here as ORANGE.
    EXPECT_EQ(live.pixel.colour, Colour(ORANGE));
    EXPECT_EQ(outside.position, Vector2df(21.0f, 30.0f));
    EXPECT_EQ(outside.age, 7);
}

TEST_F(ParticleKillerTest, StoppedEmitterOnlyStepsBack)
{
    ParticleKiller killer;
    region(killer);
    emitter.setStopped(true);
    Particle& particle = place(0, Vector2df(12.0f, 22.0f), Vector2df(2.0f, 3.0f));
    killer.collide();

    // (12,22) minus the velocity (2,3) gives (10,19). The particle is stepped back and its
    // acceleration is cleared, while its velocity and age are kept and it is not respawned.
    EXPECT_EQ(particle.position, Vector2df(10.0f, 19.0f));
    EXPECT_EQ(particle.acceleration, Vector2df(0.0f, 0.0f));
    EXPECT_EQ(particle.velocity, Vector2df(2.0f, 3.0f));
    EXPECT_EQ(particle.age, 7);
}

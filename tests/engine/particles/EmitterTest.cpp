/*
 * Tests for Emitter, which owns a pool of particles, holds some entries back and releases them on
 * a timer. It respawns entries at its position with random velocities, fades them each step and
 * sends them back when they fade out, age out or leave its boundaries. The tests build small pools
 * with predictable spawns (velocity range collapsed onto one value, or the generator seeded) and
 * then call setMax, setLifeTime, update, advanceUpdate or render. They read the pool, the
 * held-back count and the screen to see the result. Further tests cover switching the particle
 * kind, shared sprites and animations, and copying emitters.
 */
#include "engine/particles/Emitter.h"

#include "engine/core/ErrorHandler.h"
#include "engine/particles/AnimatedParticle.h"
#include "engine/particles/SpriteParticle.h"
#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"
#include "tests/engine/particles/ParticlePictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
const Vector2df SPAWN_POINT(50.0f, 50.0f);

// With a maximum velocity of 0.4 every spawn gets velocity (-0.4, -0.4).
const Vector2df FIXED_SPAWN_SPEED(0.4f, 0.4f);

Particle& entry(Emitter& emitter, const int& i)
{
    return *emitter.particles[static_cast<size_t>(i)];
}

// A respawn resets age to 0 and puts the entry at the emitter's position, which no test otherwise
// gives it.
bool respawned(const Particle& particle)
{
    return particle.age == 0 && particle.position == SPAWN_POINT;
}

// Entry i at (3i, 5), yellow, at rest.
void lineUp(Emitter& emitter)
{
    // Entries at x = 0, 3, 6 … let render tests name the pixel each entry should light.
    for (int i = 0; i < static_cast<int>(emitter.particles.size()); ++i)
    {
        entry(emitter, i).setPosition(Vector2df(static_cast<float>(3 * i), 5.0f));
        entry(emitter, i).setColour(Colour(YELLOW));
    }
}
} // namespace

class EmitterTest : public VideoModeFixture
{
protected:
    // One live particle at rest at (80, 80), and an emitter whose spawns are
    // predictable.
    Particle& single()
    {
        // A pool of one holds nothing back, because setMax(1) leaves inactive at 0, so the single
        // entry is live.
        emitter.setMax(1);
        emitter.setPosition(SPAWN_POINT);
        emitter.setMaxVelocity(FIXED_SPAWN_SPEED);
        emitter.setColour(Colour(ORANGE));
        Particle& particle = entry(emitter, 0);
        particle.setPosition(Vector2df(80.0f, 80.0f));
        particle.age = 5;
        return particle;
    }

    Emitter emitter;
};

TEST_F(EmitterTest, SetMaxHoldsBackASixth)
{
    struct Case
    {
        int n;
        size_t pool;
        int inactive;
    };
    // The held-back counts fit (n - 1) / 6 in integer division: 40 gives 39 / 6 = 6, 7 gives 1,
    // and 6 gives 5 / 6 = 0. Zero and negative sizes leave no pool at all.
    const std::vector<Case> cases = {{10, 10, 1}, {40, 40, 6}, {1, 1, 0}, {6, 6, 0}, {7, 7, 1}, {0, 0, 0}, {-3, 0, 0}};
    for (const Case& c : cases)
    {
        Emitter made;
        made.setMax(c.n);
        EXPECT_EQ(made.particles.size(), c.pool) << c.n;
        EXPECT_EQ(made.inactive, c.inactive) << c.n;
        for (const std::unique_ptr<Particle>& particle : made.particles)
        {
            ASSERT_EQ(particle->type, PIXEL_PARTICLE);
            ASSERT_EQ(particle->position, Vector2df());
            ASSERT_EQ(particle->velocity, Vector2df());
        }
    }
}

TEST_F(EmitterTest, SetLifeTimeSpawnsThePoolWithStaggeredAges)
{
    // The scenery generator is seeded so that the spread of spawn ages is the same on every run.
    Random::scenery()->seed(11);
    emitter.setMax(60);
    emitter.setPosition(Vector2df(160.0f, 120.0f));
    emitter.setMaxVelocity(Vector2df(1.5f, 1.5f));
    emitter.setColour(Colour(ORANGE));
    emitter.setGravity(Vector2df(0.0f, 0.001f));
    emitter.setAcceleration(Vector2df(0.25f, 0.0f));
    emitter.setDeviation(0.2f);
    // The release timer is set 5000 ticks back so the check at 217 can show that setLifeTime
    // restarts it.
    emitter.timer.startTicks -= 5000;
    emitter.setLifeTime(400);

    // The fade step is lifetime / 255: 400 / 255 ≈ 1.5686. A lifetime of 0 gives 1 (see 234).
    EXPECT_NEAR(emitter.fadeAmount, 1.5686f, 1e-4f);
    EXPECT_LT(emitter.timer.getScaledTicks(), 1000) << "the release timer restarts";
    std::set<int> ages;
    for (const std::unique_ptr<Particle>& particle : emitter.particles)
    {
        EXPECT_EQ(particle->position, Vector2df(160.0f, 120.0f));
        EXPECT_EQ(particle->pixel.colour, Colour(ORANGE));
        EXPECT_EQ(particle->gravity, Vector2df(0.0f, 0.001f));
        EXPECT_EQ(particle->acceleration, Vector2df(0.25f, 0.0f));
        EXPECT_TRUE(particle->deviationOn);
        EXPECT_FLOAT_EQ(particle->deviation, 0.2f);
        EXPECT_GE(particle->age, 0);
        EXPECT_LE(particle->age, 400);
        ages.insert(particle->age);
    }
    // More than 30 distinct ages among 60 entries shows that the ages are staggered across 0..400
    // rather than equal.
    EXPECT_GT(ages.size(), 30u);

    emitter.setLifeTime(0);
    EXPECT_FLOAT_EQ(emitter.fadeAmount, 1.0f);
    EXPECT_EQ(entry(emitter, 7).age, 0);
}

TEST_F(EmitterTest, StoppedSetLifeTimeOnlySetsAges)
{
    emitter.setMax(20);
    emitter.setPosition(SPAWN_POINT);
    // While stopped, setLifeTime still deals out ages but spawns nothing, so positions and
    // velocities stay zero.
    emitter.setStopped(true);
    emitter.setLifeTime(50);
    bool anyAged = false;
    for (const std::unique_ptr<Particle>& particle : emitter.particles)
    {
        EXPECT_EQ(particle->position, Vector2df());
        EXPECT_EQ(particle->velocity, Vector2df());
        EXPECT_LE(particle->age, 50);
        anyAged = anyAged || particle->age > 0;
    }
    EXPECT_TRUE(anyAged);
}

TEST_F(EmitterTest, SpawnVelocityLiesInTheTruncatedRange)
{
    struct Case
    {
        float maxVelocity;
        float low;  // inclusive
        float high; // exclusive
    };
    // trunc(2 x 0.4) = 0: the range collapses onto -0.4.
    const std::vector<Case> cases = {{0.4f, -0.4f, -0.4f}, {1.5f, -1.5f, 1.5f}, {3.0f, -3.0f, 3.0f}};
    for (const Case& c : cases)
    {
        // Each case is reseeded, so every maximum draws the same sequence.
        Random::scenery()->seed(5);
        Emitter made;
        made.setMax(300);
        made.setMaxVelocity(Vector2df(c.maxVelocity, c.maxVelocity));
        made.setLifeTime(10);
        // The extremes start at the far ends, so any drawn value moves them.
        float lowest = c.high;
        float highest = c.low;
        for (const std::unique_ptr<Particle>& particle : made.particles)
            for (const float v : {particle->velocity.x, particle->velocity.y})
            {
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
        EXPECT_GE(lowest, c.low) << c.maxVelocity;
        // With maximum 0.4 every one of the 600 components must be exactly -0.4.
        if (c.low == c.high)
        {
            EXPECT_EQ(lowest, c.low);
            EXPECT_EQ(highest, c.low);
            continue;
        }
        EXPECT_LT(highest, c.high) << c.maxVelocity;
        // 600 draws should come within 0.1 of both ends of [-max, max).
        EXPECT_LT(lowest, c.low + 0.1f) << "the range is covered";
        EXPECT_GT(highest, c.high - 0.1f) << "the range is covered";
    }
}

// Colour fading, and the colours that send a pixel particle back: update
// tests after fading (black and white), advanceUpdate before it ((5,5,5)
// and white).
TEST_F(EmitterTest, FadeRespawnRulesOfUpdateAndAdvanceUpdate)
{
    struct Case
    {
        const char* name;
        bool advance;
        int fadeMode;
        Colour start;
        float amount;
        bool stopped;
        bool respawn;
        Colour kept; // the colour when not respawned
    };
    // Mode 1 subtracts the amount from each channel: (10,10,10) becomes (9,9,9), and -1 brightens
    // 254 to 255. Mode 2 takes alpha 10 down to 0 without a respawn. A stopped emitter never
    // respawns. advanceUpdate tests the colour before fading, so (1,1,1) fades to black and stays,
    // while (5,5,5) is sent back.
    const std::vector<Case> cases = {
        {"update: faded to black", false, 1, Colour(1, 1, 1), 1.0f, false, true, Colour()},
        {"update: brightened to white", false, 1, Colour(254, 254, 254), -1.0f, false, true, Colour()},
        {"update: dark grey", false, 1, Colour(10, 10, 10), 1.0f, false, false, Colour(9, 9, 9)},
        {"update: black while stopped", false, 1, Colour(1, 1, 1), 1.0f, true, false, Colour(0, 0, 0)},
        {"update: alpha fading", false, 2, Colour(0, 0, 0, 10), 20.0f, false, false, Colour(0, 0, 0, 0)},
        {"advance: faded to black", true, 1, Colour(1, 1, 1), 1.0f, false, false, Colour(0, 0, 0)},
        {"advance: black", true, 1, Colour(0, 0, 0), 1.0f, false, false, Colour(0, 0, 0)},
        {"advance: (6,6,6)", true, 1, Colour(6, 6, 6), 1.0f, false, false, Colour(5, 5, 5)},
        {"advance: (5,5,5)", true, 1, Colour(5, 5, 5), 1.0f, false, true, Colour()},
        {"advance: white", true, 1, Colour(255, 255, 255), 1.0f, false, true, Colour()},
        {"advance: (5,5,5) while stopped", true, 1, Colour(5, 5, 5), 1.0f, true, false, Colour(4, 4, 4)},
    };
    for (const Case& c : cases)
    {
        // A fresh emitter per case stops fade mode, amount and stopped state from leaking into the
        // next case.
        emitter = Emitter();
        Particle& particle = single();
        particle.pixel.colour = c.start;
        emitter.setFadeMode(c.fadeMode);
        emitter.setFadeAmount(c.amount);
        emitter.setStopped(c.stopped);
        c.advance ? emitter.advanceUpdate(0) : emitter.update();

        EXPECT_EQ(respawned(particle), c.respawn) << c.name;
        if (!c.respawn)
        {
            EXPECT_EQ(particle.pixel.colour, c.kept) << c.name;
        }
    }
}

// Sprite and animated particles are faded by alpha; only the pixel's alpha
// sends one back, and a sprite particle fades its sprite alpha instead.
TEST_F(EmitterTest, OtherKindsFadeByAlpha)
{
    struct Case
    {
        int particleType;
        bool respawn;
    };
    for (const Case& c : {Case{ANIMATED_PARTICLE, true}, Case{SPRITE_PARTICLE, false}})
    {
        emitter = Emitter();
        single();
        emitter.setParticleType(c.particleType);
        Particle& particle = entry(emitter, 0);
        particle.setPosition(Vector2df(80.0f, 80.0f));
        // Alpha 5 with a fade of 10 drops below zero, which sends an animated particle back. A
        // sprite particle's pixel alpha is left as it is.
        particle.setAlpha(5);
        emitter.setFadeMode(1);
        emitter.setFadeAmount(10.0f);
        emitter.update();
        EXPECT_EQ(respawned(particle), c.respawn) << c.particleType;
    }
    // After the loop, entry 0 is the sprite particle from the last case, and its sprite alpha has
    // been faded to 0.
    EXPECT_EQ(static_cast<SpriteParticle&>(entry(emitter, 0)).spriteAlpha, 0);
}

TEST_F(EmitterTest, AdvanceUpdateRunsOneStepMoreThanAsked)
{
    for (const unsigned n : {0u, 2u, 119u})
    {
        emitter = Emitter();
        Particle& particle = single();
        particle.age = 0;
        particle.velocity = Vector2df(1.0f, 0.0f);
        emitter.advanceUpdate(n);
        // advanceUpdate(n) takes n + 1 steps: n = 2 gives age 3 and x = 80 + 3 = 83.
        EXPECT_EQ(particle.age, static_cast<int>(n + 1));
        EXPECT_FLOAT_EQ(particle.position.x, 80.0f + static_cast<float>(n + 1));
    }
}

TEST_F(EmitterTest, AdvanceUpdateReleasesAndSpawnsOneEntryPerStep)
{
    emitter.setMax(40);
    emitter.setPosition(SPAWN_POINT);
    emitter.setMaxVelocity(FIXED_SPAWN_SPEED);
    emitter.advanceUpdate(0);

    // A pool of 40 holds back 6 entries (34..39). One step releases the lowest of them, entry 34,
    // which leaves 5.
    EXPECT_EQ(emitter.inactive, 5);
    EXPECT_EQ(entry(emitter, 34).age, 1);
    // Entry 34 spawns at 50 with velocity -0.4 and then moves once: 50 - 0.4 = 49.6.
    EXPECT_FLOAT_EQ(entry(emitter, 34).position.x, 49.6f) << "spawned, then one step";
    EXPECT_EQ(entry(emitter, 35).age, 0) << "still held back";
    EXPECT_EQ(entry(emitter, 35).position, Vector2df());
    EXPECT_EQ(entry(emitter, 0).position, Vector2df()) << "live entries are not spawned";

    // Ten more steps release 35..39 on the first five, so entry 39 is released on step 5 and has
    // age 1 + 5 = 6 at the end.
    emitter.advanceUpdate(9);
    EXPECT_EQ(emitter.inactive, 0);
    EXPECT_EQ(entry(emitter, 39).age, 6);
}

TEST_F(EmitterTest, ReleaseTimerFreesOneEntryPerLifeTime)
{
    emitter.setMax(13);
    // 13 entries hold back (13 - 1) / 6 = 2.
    ASSERT_EQ(emitter.inactive, 2);
    emitter.timer.start();
    emitter.update();
    emitter.timer.startTicks -= 500;
    emitter.update();
    // 500 elapsed ticks are not enough for a release.
    EXPECT_EQ(emitter.inactive, 2);
    EXPECT_FALSE(emitter.released);

    // 1100 elapsed ticks in all release one entry and restart the timer, so the next update at 414
    // releases nothing.
    emitter.timer.startTicks -= 600;
    emitter.update();
    EXPECT_EQ(emitter.inactive, 1);
    EXPECT_TRUE(emitter.released);
    EXPECT_LT(emitter.timer.getScaledTicks(), 500) << "restarted";
    emitter.update();
    EXPECT_EQ(emitter.inactive, 1);
}

TEST_F(EmitterTest, ParticlesAtTheirLifeTimeRetireOrLoop)
{
    for (const bool looping : {false, true})
    {
        Emitter made;
        made.setMax(6);
        made.setPosition(SPAWN_POINT);
        made.setMaxVelocity(FIXED_SPAWN_SPEED);
        made.setLooping(looping);
        // An age of 4 reaches the lifetime of 5 in one update. Without looping every entry retires
        // to the held-back part and keeps age 5. With looping each one respawns at age 0.
        made.setLifeTime(5);
        for (const std::unique_ptr<Particle>& particle : made.particles)
            particle->age = 4;
        made.update();
        EXPECT_EQ(made.inactive, looping ? 0 : 6) << looping;
        for (const std::unique_ptr<Particle>& particle : made.particles)
            EXPECT_EQ(particle->age, looping ? 0 : 5) << looping;
    }
}

TEST_F(EmitterTest, ParticlesOutsideTheBoundariesRespawn)
{
    struct Case
    {
        Vector2df start;
        Vector2df velocity;
        bool stopped;
        bool byUpdate;  // counts the speed as a margin
        bool byAdvance; // does not
    };
    // The box runs from -10 to 100, and its edges count as inside: (100, 100) and (-10, -10) stay.
    // update sends back the cases at -8.5 and 99.2, which lie inside but move toward an edge,
    // while advanceUpdate does not. Only points past an edge, such as y = -11 or 100.5, go back
    // under both.
    const std::vector<Case> cases = {
        {{40.0f, 40.0f}, {0.0f, 0.0f}, false, false, false},
        {{-8.5f, 40.0f}, {-1.0f, 0.0f}, false, true, false},
        {{99.2f, 40.0f}, {0.6f, 0.0f}, false, true, false},
        {{40.0f, -11.0f}, {0.0f, 0.0f}, false, true, true},
        {{40.0f, 100.5f}, {0.0f, 0.0f}, false, true, true},
        {{100.0f, 100.0f}, {0.0f, 0.0f}, false, false, false},
        {{-10.0f, -10.0f}, {0.0f, 0.0f}, false, false, false},
        {{101.0f, 40.0f}, {0.0f, 0.0f}, true, false, false},
    };
    for (const bool advance : {false, true})
        for (const Case& c : cases)
        {
            emitter = Emitter();
            Particle& particle = single();
            emitter.setBoundaries(-10, -10, 100, 100);
            emitter.setStopped(c.stopped);
            particle.setPosition(c.start);
            particle.velocity = c.velocity;
            advance ? emitter.advanceUpdate(0) : emitter.update();
            EXPECT_EQ(respawned(particle), advance ? c.byAdvance : c.byUpdate)
                << (advance ? "advance " : "update ") << c.start.x << "," << c.start.y;
        }
}

TEST_F(EmitterTest, RendersLiveParticlesOnly)
{
    emitter.setMax(10);
    lineUp(emitter);
    fillAll(screen, Colour(BLACK));
    emitter.render(screen);
    // Ten entries hold back one, so entries 0..8 light 9 pixels and entry 9 at (27, 5) stays dark.
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 9);
    EXPECT_TRUE(shows(screen, 24, 5, Colour(YELLOW)));
    EXPECT_TRUE(shows(screen, 27, 5, Colour(BLACK))) << "entry 9 is held back";

    // With every entry held back, nothing is drawn.
    emitter.inactive = 10;
    fillAll(screen, Colour(BLACK));
    emitter.render();
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 0);
}

TEST_F(EmitterTest, WithoutAPoolNothingHappens)
{
    // With no pool, update, advanceUpdate, setLifeTime and render all do nothing.
    emitter.update();
    emitter.advanceUpdate(3);
    emitter.setLifeTime(10);
    fillAll(screen, Colour(BLACK));
    emitter.render(screen);
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 0);
    EXPECT_TRUE(emitter.particles.empty());
}

TEST_F(EmitterTest, SetParticleTypeRemakesThePoolAtRest)
{
    emitter.setMax(4);
    emitter.setLifeTime(100);
    // A new kind rebuilds every entry at the origin with age 0, which drops the ages that
    // setLifeTime dealt out.
    emitter.setParticleType(SPRITE_PARTICLE);
    for (const std::unique_ptr<Particle>& particle : emitter.particles)
    {
        ASSERT_NE(dynamic_cast<SpriteParticle*>(particle.get()), nullptr);
        EXPECT_EQ(particle->type, SPRITE_PARTICLE);
        EXPECT_EQ(particle->position, Vector2df());
        EXPECT_EQ(particle->age, 0);
    }
    const Particle* first = emitter.particles[0].get();
    emitter.setParticleType(SPRITE_PARTICLE);
    EXPECT_EQ(emitter.particles[0].get(), first) << "same type: the pool is kept";
    // An unknown kind and a repeat of the current kind both keep the pool as it is.
    emitter.setParticleType(9);
    EXPECT_EQ(emitter.particles[0].get(), first) << "an unknown type is ignored";
    emitter.setParticleType(ANIMATED_PARTICLE);
    EXPECT_NE(dynamic_cast<AnimatedParticle*>(emitter.particles[3].get()), nullptr);
}

// Entries of the kind without a class stay empty and are skipped by every
// operation.
TEST_F(EmitterTest, Model3dEntriesAreEmptyAndSkipped)
{
    emitter.setMax(4);
    ::testing::internal::CaptureStdout();
    // Each of the 4 entries prints one line and stays null.
    emitter.setParticleType(MODEL3D_PARTICLE);
    std::string expected;
    for (int i = 0; i < 4; ++i)
        expected += "unimplemented MODEL3D_PARTICLE\n";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
    for (const std::unique_ptr<Particle>& particle : emitter.particles)
        EXPECT_EQ(particle.get(), nullptr);

    emitter.setFadeMode(2);
    emitter.setLifeTime(3);
    emitter.timer.startTicks -= 100;
    emitter.update();
    emitter.advanceUpdate(5);
    emitter.render(screen);
    // Copying an emitter with null entries keeps 4 null slots.
    Emitter copy(emitter);
    EXPECT_EQ(copy.particles.size(), 4u);

    ::testing::internal::CaptureStdout();
    emitter.setParticleType(MODEL3D_PARTICLE);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "already that type";
    // Switching back to pixels fills the null slots again.
    emitter.setParticleType(PIXEL_PARTICLE);
    ASSERT_NE(emitter.particles[0].get(), nullptr);
}

TEST_F(EmitterTest, LoadSpriteSharesOneSpriteAmongThePool)
{
    const std::string dot = writeDot(files);
    // loadSprite returns -1 when there is no pool to share the sprite with.
    EXPECT_EQ(emitter.loadSprite(dot), -1) << "no pool yet";

    emitter.setMax(3);
    EXPECT_NE(emitter.loadSprite(files.file("missing.bmp")), TARNIK_OK);
    // A failed load leaves the entries as pixel particles.
    EXPECT_EQ(entry(emitter, 0).type, PIXEL_PARTICLE);

    ASSERT_EQ(emitter.loadSprite(dot), TARNIK_OK);
    for (const std::unique_ptr<Particle>& particle : emitter.particles)
        EXPECT_EQ(static_cast<SpriteParticle*>(particle.get())->sprite, emitter.sprite.get());
    lineUp(emitter);
    fillAll(screen, Colour(BLACK));
    emitter.render(screen);
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 3);
    // The dot for entry 2 at (6, 5) shows one pixel to the right of and below that point.
    EXPECT_TRUE(shows(screen, 7, 6, Colour(CYAN)));

    // A failed reload keeps the sprite the particles draw.
    EXPECT_NE(emitter.loadSprite(files.file("missing.bmp")), TARNIK_OK);
    ASSERT_NE(emitter.sprite, nullptr);
    EXPECT_EQ(static_cast<SpriteParticle&>(entry(emitter, 2)).sprite, emitter.sprite.get());
    emitter.render(screen);
}

TEST_F(EmitterTest, LoadFramesSharesOneEndlessAnimation)
{
    emitter.setMax(2);
    // One loaded animation is shared by both entries. It has two frames, a 15 fps timer and loops
    // of -1.
    ASSERT_EQ(emitter.loadFrames(writeTwoFrames(files), 2, 1), TARNIK_OK);
    ASSERT_NE(emitter.animation, nullptr);
    EXPECT_EQ(emitter.animation->image.size(), 2u);
    EXPECT_EQ(emitter.animation->timer.mode, TIMER_15FPS);
    EXPECT_EQ(emitter.animation->loops, -1);
    for (const std::unique_ptr<Particle>& particle : emitter.particles)
        EXPECT_EQ(static_cast<AnimatedParticle*>(particle.get())->animation, emitter.animation.get());

    // loadFrame replaces the animation with a one-frame one and points every entry at the
    // replacement.
    ASSERT_EQ(emitter.loadFrame(writeDot(files)), TARNIK_OK);
    EXPECT_EQ(emitter.animation->image.size(), 1u) << "a new animation of one frame";
    EXPECT_EQ(static_cast<AnimatedParticle&>(entry(emitter, 1)).animation, emitter.animation.get());
}

// A copy draws its own sprite, so it outlives the original.
TEST_F(EmitterTest, CopiesOwnTheirPicturesAndParticles)
{
    std::unique_ptr<Emitter> original = std::make_unique<Emitter>();
    original->setMax(3);
    ASSERT_EQ(original->loadSprite(writeDot(files)), TARNIK_OK);
    lineUp(*original);
    // Both the copy-constructed and the assigned emitter must keep drawing after the original is
    // destroyed at 601.
    Emitter copy(*original);
    Emitter assigned;
    assigned = *original;
    original.reset();

    for (Emitter* e : {&copy, &assigned})
    {
        ASSERT_EQ(e->particles.size(), 3u);
        for (const std::unique_ptr<Particle>& particle : e->particles)
            EXPECT_EQ(static_cast<SpriteParticle*>(particle.get())->sprite, e->sprite.get());
        fillAll(screen, Colour(BLACK));
        e->render(screen);
        EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 3);
        EXPECT_TRUE(shows(screen, 4, 6, Colour(CYAN)));
    }
    // The copy and the assigned emitter each own a separate sprite.
    EXPECT_NE(copy.sprite.get(), assigned.sprite.get());
}

// Owners keep emitters by value in a vector that grows.
TEST_F(EmitterTest, EmittersLiveInAGrowingVector)
{
    const std::string dot = writeDot(files);
    // Growing the vector may move the emitters, and each entry must still point at its own
    // emitter's sprite afterwards.
    std::vector<Emitter> emitters;
    emitters.resize(3);
    for (Emitter& e : emitters)
    {
        e.setMax(5);
        ASSERT_EQ(e.loadSprite(dot), TARNIK_OK);
        e.setLifeTime(20);
    }
    for (int i = 0; i < 5; ++i)
        emitters.emplace_back();
    for (Emitter& e : emitters)
    {
        for (const std::unique_ptr<Particle>& particle : e.particles)
            EXPECT_EQ(static_cast<SpriteParticle*>(particle.get())->sprite, e.sprite.get());
        e.update();
        e.advanceUpdate(3);
        e.render(screen);
    }
}

/*
 * Checks Particle's motion, jitter, colour arithmetic and drawing on the fixture's screen. Each
 * update adds velocity to position, then acceleration to velocity, then gravity to acceleration.
 * update also restarts the particle's timer, while advanceUpdate does not. Colour and alpha
 * results keep the low byte of the truncated value, and negative, huge, infinite or not-a-number
 * results give 0. Rendering truncates the position toward zero and draws nothing far off screen.
 */
#include "engine/particles/Particle.h"

#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

class ParticleTest : public VideoModeFixture
{
};

// The bool parameter picks the step: true runs update, false runs advanceUpdate.
class ParticleStepTest : public ParticleTest, public ::testing::WithParamInterface<bool>
{
};

// update and advanceUpdate move alike; only update restarts the timer.
TEST_P(ParticleStepTest, GravityGrowsTheAccelerationEveryStep)
{
    const bool timed = GetParam();
    Particle particle;
    particle.velocity = Vector2df(1.0f, 0.0f);
    particle.setAcceleration(Vector2df(0.0f, 0.5f));
    particle.setGravity(Vector2df(0.0f, 0.1f));
    // Pushing the timer's start back 5000 ticks lets the test tell whether a step restarted it.
    particle.timer.startTicks -= 5000;
    for (int i = 0; i < 3; ++i)
        timed ? particle.update() : particle.advanceUpdate();

    // Traced for y: step 1 leaves position 0, velocity 0.5, acceleration 0.6; step 2 leaves 0.5,
    // 1.1, 0.7; step 3 leaves 1.6, 1.8, 0.8. x gains the constant velocity of 1 each step.
    EXPECT_FLOAT_EQ(particle.position.x, 3.0f);
    EXPECT_FLOAT_EQ(particle.position.y, 1.6f);
    EXPECT_FLOAT_EQ(particle.velocity.x, 1.0f);
    EXPECT_FLOAT_EQ(particle.velocity.y, 1.8f);
    EXPECT_FLOAT_EQ(particle.acceleration.y, 0.8f);
    EXPECT_EQ(particle.age, 3);
    if (timed)
    {
        EXPECT_LT(particle.timer.getScaledTicks(), 1000);
    }
    else
    {
        EXPECT_GE(particle.timer.getScaledTicks(), 5000);
    }
}

INSTANTIATE_TEST_SUITE_P(UpdateAndAdvance, ParticleStepTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "update" : "advance"; });

TEST_F(ParticleTest, DeviationBelowHalfIsASteadyShift)
{
    Particle particle;
    particle.velocity = Vector2df(1.0f, 2.0f);
    // A deviation of 0.2 takes exactly 0.2 off each axis every step, so x moves 1 - 0.2 = 0.8 and
    // y moves 2 - 0.2 = 1.8 per update.
    particle.setDeviation(0.2f);
    for (int step = 1; step <= 10; ++step)
    {
        particle.update();
        EXPECT_NEAR(particle.position.x, 0.8f * static_cast<float>(step), 1e-4f) << step;
        EXPECT_NEAR(particle.position.y, 1.8f * static_cast<float>(step), 1e-4f) << step;
    }
}

TEST_F(ParticleTest, DeviationOfOneAndAHalfJittersBothWays)
{
    // Seeding the scenery generator makes the 200 jittered steps the same on every run.
    Random::scenery()->seed(7);
    Particle particle;
    particle.setDeviation(1.5f);
    int left = 0;
    int right = 0;
    for (int step = 0; step < 200; ++step)
    {
        const float before = particle.position.x;
        particle.update();
        const float shift = particle.position.x - before;
        // Each shift must stay between -1.5 and 1.5, with a small slack for float error. More than
        // 40 of the 200 steps must go each way.
        ASSERT_GE(shift, -1.5f - 1e-3f);
        ASSERT_LT(shift, 1.5f + 1e-3f);
        (shift < 0.0f ? left : right) += 1;
    }
    EXPECT_GT(left, 40);
    EXPECT_GT(right, 40);
}

TEST_F(ParticleTest, ClampKeepsTheLowByteOfNonNegativeValues)
{
    struct Case
    {
        float value;
        int expected;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // Worked cases: 300.7 truncates to 300, whose low byte is 44. 70000.5 gives 70000 - 273 * 256
    // = 112. 1073741952 is 2^30 + 128, giving 128. 256 wraps to 0.
    const std::vector<Case> cases = {
        {-0.5f, 0},      {-1.0f, 0},        {-300.5f, 0},     {-1e9f, 0},   {-infinity, 0},
        {0.0f, 0},       {0.99f, 0},        {255.99f, 255},   {256.0f, 0},  {300.7f, 44},
        {70000.5f, 112}, {1073741952.0f, 128}, {1e10f, 0},    {infinity, 0}, {std::nanf(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Particle::clampChannel(c.value), c.expected) << c.value;
}

TEST_F(ParticleTest, FadeAlphaClampsAndIsDrawn)
{
    struct Case
    {
        unsigned char alpha;
        float amount;
        unsigned char expected;
    };
    // fadeAlpha subtracts the amount from alpha. 5 - 10 clamps to 0, and 200 - 0.5 = 199.5
    // truncates to 199. 10 + 250 = 260 wraps to 4, and 0 + 256 wraps to 0.
    const std::vector<Case> cases = {
        {5, 10.0f, 0}, {200, 0.5f, 199}, {10, -250.0f, 4}, {0, -256.0f, 0}, {255, 127.0f, 128},
    };
    for (const Case& c : cases)
    {
        Particle particle;
        particle.setAlpha(c.alpha);
        particle.fadeAlpha(c.amount);
        EXPECT_EQ(particle.pixel.colour.alpha, c.expected) << int(c.alpha) << " - " << c.amount;
    }

    Particle faded;
    faded.setPosition(Vector2df(4.0f, 4.0f));
    faded.setColour(Colour(200, 200, 200));
    // Fading by 255 leaves alpha 0, and render must then leave the screen black.
    faded.fadeAlpha(255.0f);
    fillAll(screen, Colour(BLACK));
    faded.render(screen);
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 0) << "alpha 0 reaches the drawn pixel";
}

TEST_F(ParticleTest, ChangeColourClampsEachChannel)
{
    struct Case
    {
        Colour start;
        float amount;
        Colour expected;
    };
    // changeColour subtracts the amount from red, green and blue but leaves alpha alone. 255 + 1
    // wraps to 0, 10 - 15 clamps to 0, and 100 - 0.5 truncates to 99.
    const std::vector<Case> cases = {
        {Colour(0, 0, 255), -1.0f, Colour(1, 1, 0)},
        {Colour(10, 20, 30, 77), 15.0f, Colour(0, 5, 15, 77)},
        {Colour(100, 100, 100), 0.5f, Colour(99, 99, 99)},
        {Colour(1, 1, 1), 1.0f, Colour(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        Particle particle;
        particle.pixel.colour = c.start;
        particle.changeColour(c.amount);
        EXPECT_EQ(particle.pixel.colour, c.expected) << c.amount;
    }
}

TEST_F(ParticleTest, DrawnAtItsPositionTruncatedTowardZero)
{
    struct Case
    {
        Vector2df at;
        int x, y;
    };
    // -0.5 truncates to 0 rather than flooring to -1, so that particle lands in the first column.
    const std::vector<Case> cases = {{{5.9f, 7.2f}, 5, 7}, {{-0.5f, 3.0f}, 0, 3}, {{319.99f, 0.0f}, 319, 0}};
    for (const Case& c : cases)
    {
        Particle particle;
        particle.setColour(Colour(YELLOW));
        particle.setPosition(c.at);
        fillAll(screen, Colour(BLACK));
        particle.render(screen);
        EXPECT_TRUE(shows(screen, c.x, c.y, Colour(YELLOW)));
        // A particle draws exactly one pixel.
        EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 1);
    }
}

// Far beyond 16-bit coordinates a particle must not wrap onto the screen.
TEST_F(ParticleTest, FarAwayParticlesAreNotDrawn)
{
    // 65541 is 65536 + 5, which would wrap to column 5 if cut to 16 bits. The other positions lie
    // far out or are not a number.
    const std::vector<Vector2df> places = {{65541.0f, 70.0f}, {5.0f, 1e12f}, {-1e30f, 5.0f}, {std::nanf(""), 5.0f}};
    for (const Vector2df& at : places)
    {
        Particle particle;
        particle.setPosition(at);
        fillAll(screen, Colour(BLACK));
        particle.render(screen);
        EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 0) << at.x << "," << at.y;
    }
}

TEST_F(ParticleTest, TruncateToIntSaturates)
{
    // Out-of-range values saturate at the int limits instead of wrapping, and NaN gives 0.
    EXPECT_EQ(Particle::truncateToInt(0.8f), 0);
    EXPECT_EQ(Particle::truncateToInt(-2.9f), -2);
    EXPECT_EQ(Particle::truncateToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(Particle::truncateToInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Particle::truncateToInt(std::nanf("")), 0);
}

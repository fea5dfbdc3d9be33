/*
 * Checks that a sprite particle draws the sprite it points to with its own spriteAlpha. fadeAlpha
 * lowers spriteAlpha while the plain pixel alpha stays 255. A faded-out particle, or one with no
 * sprite, draws nothing but still ages on update.
 */
#include "engine/particles/SpriteParticle.h"

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/Sprite.h"
#include "tests/engine/particles/ParticlePictures.h"

#include <gtest/gtest.h>

class SpriteParticleTest : public VideoModeFixture
{
protected:
    // A failed ASSERT inside this helper returns only from loadDot, not from the calling test.
    void loadDot() { ASSERT_EQ(sprite.loadSprite(writeDot(files)), TARNIK_OK); }

    Sprite sprite;
};

// Each particle draws the one shared sprite with its own alpha.
TEST_F(SpriteParticleTest, DrawsTheSharedSpriteWithItsOwnAlpha)
{
    loadDot();
    SpriteParticle faded;
    faded.sprite = &sprite;
    faded.setPosition(Vector2df(10.7f, 10.2f));
    // 255 - 127 gives the spriteAlpha of 128 checked below.
    faded.fadeAlpha(127.0f);
    SpriteParticle opaque;
    opaque.sprite = &sprite;
    opaque.setPosition(Vector2df(20.0f, 10.0f));

    EXPECT_EQ(faded.spriteAlpha, 128);
    EXPECT_EQ(faded.pixel.colour.alpha, 255) << "the pixel is not what is drawn";
    fillAll(screen, Colour(BLACK));
    faded.render(screen);
    opaque.render(screen);
    // The faded particle at (10.7,10.2) draws at (10,10), so its dot lands at (11,11), with cyan
    // blended about halfway onto black.
    const Colour half = pixelAt(screen, 11, 11);
    EXPECT_NEAR(half.green, 128, 8);
    EXPECT_NEAR(half.blue, 128, 8);
    EXPECT_TRUE(shows(screen, 21, 11, Colour(CYAN)));
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 2);
}

TEST_F(SpriteParticleTest, FadedOutOrWithoutSpriteDrawsNothing)
{
    loadDot();
    SpriteParticle particle;
    particle.sprite = &sprite;
    particle.setAlpha(5);
    // 5 - 10 clamps spriteAlpha to 0.
    particle.fadeAlpha(10.0f);
    EXPECT_EQ(particle.spriteAlpha, 0);

    SpriteParticle bare;
    fillAll(screen, Colour(BLACK));
    particle.render(screen);
    bare.render(screen);
    // The bare particle has no sprite, yet update still runs and ages it to 1.
    bare.update();
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 0);
    EXPECT_EQ(bare.age, 1);
}

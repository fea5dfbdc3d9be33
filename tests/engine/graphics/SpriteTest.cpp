/*
 * Tests Sprite. A bitmap is saved to a test file and loaded with loadSprite. It draws with its
 * magenta keyed out, at its position truncated toward zero. Copies of a sprite kept in a growing
 * vector go on drawing after the originals are cleared.
 */
#include "engine/graphics/Sprite.h"

#include "engine/core/ErrorHandler.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <gtest/gtest.h>

#include <vector>

class SpriteTest : public VideoModeFixture
{
};

TEST_F(SpriteTest, SpriteDrawsKeyedAtItsTruncatedPosition)
{
    SurfacePtr picture = makeSurface(3, 3);
    fillAll(picture.get(), Colour(MAGENTA));
    fillArea(picture.get(), 1, 1, 1, 1, Colour(CYAN));
    Sprite sprite(7, 8);
    // Only the centre of the 3 x 3 picture is cyan, so a sprite at (7, 8) draws just one pixel, at
    // (8, 9).
    ASSERT_EQ(sprite.loadSprite(saveBmp(picture.get(), files.file("dot.bmp"))), TARNIK_OK);
    fillAll(screen, Colour(BLACK));
    sprite.render();
    EXPECT_TRUE(shows(screen, 8, 9, Colour(CYAN)));
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 1);

    // -0.9 truncates to 0 and 2.9 to 2, so the centre lands on (1, 3); flooring would put it at x
    // 0.
    sprite.setPosition(-0.9f, 2.9f);
    fillAll(screen, Colour(BLACK));
    sprite.render(screen);
    EXPECT_TRUE(shows(screen, 1, 3, Colour(CYAN))) << "truncated toward zero, not floored";
}

// Containers of drawables copy and move their elements as they grow; every
// element must keep drawing and each surface must be freed exactly once.
TEST_F(SpriteTest, SpritesLiveInAGrowingVector)
{
    SurfacePtr picture = makeSurface(1, 2);
    fillArea(picture.get(), 0, 1, 1, 1, Colour(YELLOW));
    Sprite prototype;
    ASSERT_EQ(prototype.loadSprite(saveBmp(picture.get(), files.file("bar.bmp"))), TARNIK_OK);
    std::vector<Sprite> sprites;
    for (int i = 0; i < 20; ++i)
    {
        sprites.push_back(prototype);
        // Twenty sprites at x 0, 2, up to 38 must give 20 drawn pixels, the last of them the
        // yellow lower pixel at (38, 1).
        sprites.back().setPosition(static_cast<float>(i * 2), 0.0f);
    }
    std::vector<Sprite> copies = sprites;
    sprites.clear();
    fillAll(screen, Colour(BLACK));
    for (Sprite& sprite : copies)
        sprite.render();
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 20);
    EXPECT_TRUE(shows(screen, 38, 1, Colour(YELLOW)));
}

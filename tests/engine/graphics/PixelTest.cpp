/*
 * Runs Pixel rendering at each parameterised depth. A pixel coloured with three channels draws
 * opaque, and it blends once its surface alpha is lowered. Setting three channels again makes it
 * opaque. Copies kept in a vector keep their colour and alpha.
 */
#include "engine/graphics/Pixel.h"

#include "tests/engine/graphics/DrawingFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <vector>

class PixelTest : public DepthFixture
{
};

TEST_P(PixelTest, OpaqueUntilItsAlphaIsLowered)
{
    Pixel pixel;
    pixel.x = 5;
    pixel.y = 6;
    pixel.setColour(200, 100, 40);
    fillAll(screen, Colour(BLACK));
    pixel.render(screen);
    EXPECT_TRUE(shows(screen, 5, 6, Colour(200, 100, 40)));
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 1);

    // What the particle code does to fade it.
    SDL_SetAlpha(pixel.surface, SDL_SRCALPHA | SDL_RLEACCEL, 128);
    // Alpha 128 over black halves each channel, so red 200 reads near 100 and green 100 reads near
    // 50; the tolerance of 8 allows for rounding.
    fillAll(screen, Colour(BLACK));
    pixel.render(screen);
    const Colour half = pixelAt(screen, 5, 6);
    EXPECT_NEAR(half.red, 100, 8);
    EXPECT_NEAR(half.green, 50, 8);

    pixel.setColour(200, 100, 40);
    fillAll(screen, Colour(BLACK));
    pixel.render(screen);
    EXPECT_TRUE(shows(screen, 5, 6, Colour(200, 100, 40))) << "three channels make it opaque again";
}

TEST_P(PixelTest, CopiesInAVectorKeepTheirColourAndAlpha)
{
    std::vector<Pixel> pixels;
    for (int i = 0; i < 8; ++i)
    {
        Pixel pixel;
        pixel.x = i;
        pixel.y = 0;
        // Red steps by 32 per pixel and alpha 128 halves it, so over black pixel i should read
        // about 16 * i red and 128 green.
        pixel.setColour(static_cast<unsigned char>(32 * i), 255, 0, 128);
        pixels.push_back(pixel);
    }
    std::vector<Pixel> copies = pixels;
    // The originals are cleared before rendering, so only the copies draw what is checked.
    pixels.clear();
    fillAll(screen, Colour(BLACK));
    for (Pixel& pixel : copies)
        pixel.render(screen);
    for (int i = 0; i < 8; ++i)
    {
        const Colour seen = pixelAt(screen, i, 0);
        EXPECT_NEAR(seen.red, 16 * i, 8) << i;
        EXPECT_NEAR(seen.green, 128, 8) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, PixelTest, ::testing::Values(32, 16), depthName);

/*
 * Checks Colour: the default and named colours, greyscale conversion and comparisons. It also
 * covers conversion to SDL_Color, channel swaps, and a round trip of a pixel value through a
 * 32-bit ARGB surface format.
 */
#include "engine/graphics/Colour.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

namespace
{
void expectChannels(const Colour& colour, const int& r, const int& g, const int& b, const int& a)
{
    EXPECT_EQ(colour.red, r);
    EXPECT_EQ(colour.green, g);
    EXPECT_EQ(colour.blue, b);
    EXPECT_EQ(colour.alpha, a);
}

TEST(Colour, DefaultIsOpaqueWhite)
{
    expectChannels(Colour(), 255, 255, 255, 255);
}

TEST(Colour, NamedColours)
{
    struct Case
    {
        TARNIK_COLOURS name;
        int r, g, b;
    };
    const Case cases[] = {
        {BLACK, 0, 0, 0},         {RED, 255, 0, 0},         {LIGHT_RED, 255, 128, 128},
        {GREEN, 0, 255, 0},       {LIGHT_GREEN, 128, 255, 128}, {BLUE, 0, 0, 255},
        {LIGHT_BLUE, 128, 128, 255}, {YELLOW, 255, 255, 0},  {PURPLE, 128, 0, 128},
        {MAGENTA, 255, 0, 255},   {CYAN, 0, 255, 255},      {ORANGE, 255, 128, 0},
        {BROWN, 128, 64, 0},      {DARK_GREY, 64, 64, 64},  {GREY, 128, 128, 128},
        {LIGHT_GREY, 192, 192, 192}, {WHITE, 255, 255, 255},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(static_cast<int>(test.name));
        expectChannels(Colour(test.name), test.r, test.g, test.b, 255);
        // Starting from (1, 2, 3, 4) shows that setColour overwrites every channel and makes alpha
        // 255.
        Colour colour(1, 2, 3, 4);
        colour.setColour(test.name);
        expectChannels(colour, test.r, test.g, test.b, 255);
    }
}

TEST(Colour, UnknownNameOnlyMakesItOpaque)
{
    // For values with no named colour, red, green and blue are kept and only alpha becomes 255.
    for (const int unknown : {17, 31})
    {
        SCOPED_TRACE(unknown);
        Colour colour(10, 20, 30, 40);
        colour.setColour(static_cast<TARNIK_COLOURS>(unknown));
        expectChannels(colour, 10, 20, 30, 255);
    }
}

TEST(Colour, GreyScaleUsesAFactorOf033)
{
    struct Case
    {
        Colour colour;
        int grey;
    };
    // The grey value is (r + g + b) * 0.33, truncated, with alpha 255. So 765 gives 252.45, which
    // is 252; 3 gives 0.99, which is 0; 255 gives 84.15, which is 84.
    const Case cases[] = {
        {Colour(255, 255, 255, 0), 252},
        {Colour(1, 1, 1, 7), 0},
        {Colour(10, 20, 30, 128), 19}, // 60 * 0.33 = 19.8
        {Colour(0, 0, 0, 255), 0},
        {Colour(255, 0, 0, 255), 84},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.grey);
        const Colour before = test.colour;
        expectChannels(test.colour.getGreyScale(), test.grey, test.grey, test.grey, 255);
        // getGreyScale returns a new colour and leaves the original unchanged.
        EXPECT_EQ(test.colour, before);
    }
}

TEST(Colour, LessThanNeedsEveryChannelStrictlyBelow)
{
    const Colour colour(10, 10, 10, 10);

    EXPECT_FALSE(colour.lessThan(20, 5, 20, 20));
    EXPECT_FALSE(Colour(20, 5, 20, 20).lessThan(10, 10, 10, 10));
    // Alpha equal to 10 is not strictly below, so one channel short fails the whole test.
    EXPECT_FALSE(colour.lessThan(11, 11, 11, 10));
    EXPECT_FALSE(colour.lessThan(10, 10, 10, 10));
    EXPECT_TRUE(colour.lessThan(11, 11, 11, 11));
}

TEST(Colour, IsEqualComparesAllFourChannels)
{
    const Colour colour(1, 2, 3, 4);

    EXPECT_TRUE(colour.isEqual(1, 2, 3, 4));
    EXPECT_FALSE(colour.isEqual(1, 2, 3, 5));
    EXPECT_FALSE(colour.isEqual(0, 2, 3, 4));
}

TEST(Colour, SDLColourAlwaysHasZeroInItsFourthByte)
{
    const SDL_Color sdlColour = Colour(10, 20, 30, 128).getSDL_Colour();

    EXPECT_EQ(sdlColour.r, 10);
    EXPECT_EQ(sdlColour.g, 20);
    EXPECT_EQ(sdlColour.b, 30);
    // The alpha of 128 is not carried into the fourth byte.
    EXPECT_EQ(sdlColour.unused, 0);
}

TEST(Colour, SwapsExchangeTwoChannels)
{
    Colour colour(1, 2, 3, 4);
    colour.swapRG();
    expectChannels(colour, 2, 1, 3, 4);
    colour.swapGB();
    expectChannels(colour, 2, 3, 1, 4);
    colour.swapRB();
    expectChannels(colour, 1, 3, 2, 4);
}

TEST(Colour, PixelValuesRoundTripThroughASurfaceFormat)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    ASSERT_NE(surface, nullptr);
    const Colour colour(12, 34, 56, 78);

    const Uint32 pixel = colour.getSDL_Uint32Colour(surface);
    Colour back;
    back.convertColour(pixel, surface->format);

    // With these masks, alpha 78 sits in the top byte, then red 12, green 34 and blue 56, which
    // gives 0x4E0C2238.
    EXPECT_EQ(pixel, 0x4E0C2238u);
    EXPECT_EQ(back, colour);
    SDL_FreeSurface(surface);
}
} // namespace

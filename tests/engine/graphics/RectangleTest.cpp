/*
 * Tests Rectangle drawing at 32 and 16 bits: the key colour taken from the fill colour, how a
 * border cuts a hole through which the backdrop shows, blending by the colour's alpha, and reuse
 * of a surface that is already large enough. BoxFixture builds a 10 x 6 box with resize,
 * setRectangle and render onto a dark blue backdrop. The tests count the pixels that differ from
 * that backdrop.
 */
#include "engine/graphics/Rectangle.h"

#include "tests/engine/graphics/DrawingFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

namespace
{
const Colour BACKDROP(0, 0, 120);
}

class BoxFixture : public VideoModeFixture
{
protected:
    // A 10 x 6 box at (20, 30) drawn onto the backdrop.
    void drawBox(const Colour& colour, const int& border)
    {
        Rectangle box;
        box.width = 10;
        box.height = 6;
        box.position = Vector2df(20.7f, 30.2f);
        box.colour = colour;
        box.border = border;
        box.resize();
        box.setRectangle();
        fillAll(screen, BACKDROP);
        box.render(screen);
    }
};

class RectangleTest : public BoxFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override { openMode(GetParam()); }
};

TEST_P(RectangleTest, KeyColourIsEightAboveEachChannel)
{
    Rectangle box;
    box.colour = Colour(250, 10, 10);
    // Each channel gains 8 with unsigned wrap: 250 + 8 gives 2 and 10 + 8 gives 18, and alpha
    // reads 255.
    EXPECT_TRUE(box.getKeyColour().isEqual(2, 18, 18, 255));
    box.setRectangle();
    // setRectangle puts that key on the surface, mapped in the screen's format.
    EXPECT_EQ(box.surface->format->colorkey, SDL_MapRGB(screen->format, 2, 18, 18));
}

struct BorderCase
{
    int border;
    int drawn; // pixels of the 10 x 6 box in its colour
};

class RectangleBorderTest : public BoxFixture, public ::testing::WithParamInterface<BorderCase>
{
};

TEST_P(RectangleBorderTest, BorderCutsOutTheInnerAreaWhenItFits)
{
    const Colour box(250, 10, 10);
    // Border 1 cuts an 8 x 4 hole, which leaves 60 - 32 = 28 drawn pixels; border 2 leaves 60 - 12
    // = 48.
    drawBox(box, GetParam().border);
    EXPECT_EQ(countOtherThan(screen, BACKDROP), GetParam().drawn);
    EXPECT_TRUE(shows(screen, 20, 30, box)) << "truncated position";
    // (29, 35) is the last pixel of the box and lies on the border in every case.
    EXPECT_TRUE(shows(screen, 29, 35, box));
}

// Border 2 leaves a 6 x 2 hole; border 3 gives a 4 x 0 inner area, and from
// border 4 on the 16-bit inner size wraps round: nothing is cut out.
INSTANTIATE_TEST_SUITE_P(Borders, RectangleBorderTest,
                         ::testing::Values(BorderCase{0, 60}, BorderCase{1, 28}, BorderCase{2, 48}, BorderCase{3, 60},
                                           BorderCase{4, 60}),
                         [](const ::testing::TestParamInfo<BorderCase>& info) {
                             return "Border" + std::to_string(info.param.border);
                         });

TEST_P(RectangleTest, HoleShowsWhatIsBehind)
{
    drawBox(Colour(40, 200, 60), 2);
    // With border 2 the hole spans x 22 to 27 and y 32 to 33, so both of its corners show the
    // backdrop, while (21, 31) on the border keeps the fill.
    EXPECT_TRUE(shows(screen, 22, 32, BACKDROP));
    EXPECT_TRUE(shows(screen, 27, 33, BACKDROP));
    EXPECT_TRUE(shows(screen, 21, 31, Colour(40, 200, 60)));
}

TEST_P(RectangleTest, AlphaOfTheColourBlends)
{
    drawBox(Colour(255, 255, 255, 128), 0);
    const Colour blended = pixelAt(screen, 22, 32);
    // White at alpha 128 over (0, 0, 120) gives red about 255 / 2 and blue about 120 + (255 - 120)
    // / 2, near 188.
    EXPECT_NEAR(blended.red, 128, 8);
    EXPECT_NEAR(blended.blue, 188, 8);
}

TEST_P(RectangleTest, LargerSurfaceIsKeptAndItsExtraAreaIsKeyed)
{
    Rectangle box;
    box.width = 12;
    box.height = 12;
    box.resize();
    SDL_Surface* large = box.surface;
    box.width = 4;
    box.height = 3;
    box.resize();
    // Shrinking keeps the 12 x 12 surface, and only the 4 x 3 area, 12 pixels, is drawn.
    EXPECT_EQ(box.surface, large);
    box.colour = Colour(YELLOW);
    box.setRectangle();
    fillAll(screen, BACKDROP);
    box.render(screen);
    EXPECT_EQ(countOtherThan(screen, BACKDROP), 12);

    // With width 0 nothing is drawn, although the surface still exists.
    box.width = 0;
    fillAll(screen, BACKDROP);
    box.render(screen);
    EXPECT_EQ(countOtherThan(screen, BACKDROP), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, RectangleTest, ::testing::Values(32, 16), depthName);

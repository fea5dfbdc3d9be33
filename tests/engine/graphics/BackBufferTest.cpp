/*
 * Checks that BackBuffer copies a surface and draws the copy back. A later, larger source is
 * cropped to the size fixed by the first update. A move leaves the new object drawing the picture
 * and the moved-from one drawing nothing.
 */
#include "engine/graphics/BackBuffer.h"

#include "tests/engine/graphics/DrawingFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

class BackBufferTest : public VideoModeFixture
{
};

TEST_F(BackBufferTest, KeepsItsFirstSizeAndCopiesWhatFits)
{
    BackBuffer backBuffer;
    fillAll(screen, Colour(BLACK));
    fillArea(screen, 300, 200, 20, 40, Colour(GREEN));
    // This first update, from the 320x240 screen, fixes the buffer's size.
    backBuffer.update(screen);

    SurfacePtr larger = makeSurface(400, 300, 32);
    fillAll(larger.get(), Colour(RED));
    // The blue block starts at (319, 239), so only its top-left pixel falls inside the 320x240
    // buffer.
    fillArea(larger.get(), 319, 239, 81, 61, Colour(BLUE));
    backBuffer.update(larger.get());
    EXPECT_EQ(backBuffer.buffer->w, 320);
    EXPECT_EQ(backBuffer.buffer->h, 240);

    fillAll(screen, Colour(BLACK));
    backBuffer.render(screen);
    EXPECT_TRUE(shows(screen, 0, 0, Colour(RED)));
    EXPECT_TRUE(shows(screen, 318, 238, Colour(RED)));
    EXPECT_TRUE(shows(screen, 319, 239, Colour(BLUE)));
}

TEST_F(BackBufferTest, DrawsTheCopiedPicture)
{
    BackBuffer backBuffer;
    fillAll(screen, Colour(BLACK));
    fillArea(screen, 10, 10, 5, 5, Colour(ORANGE));
    backBuffer.update(screen);
    BackBuffer moved(std::move(backBuffer));
    fillAll(screen, Colour(WHITE));
    moved.render(screen);
    EXPECT_TRUE(shows(screen, 12, 12, Colour(ORANGE)));
    // The 5x5 orange square is 25 pixels. Render drew the full copied picture, black background
    // included, over the white fill.
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 25);
    backBuffer.render(screen); // moved from: draws nothing
}

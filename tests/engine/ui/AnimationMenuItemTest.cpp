/*
 * Tests an animated menu entry that plays its normal strip and its selection strip, each on its
 * own timer. Both strips advance on update whatever the selection, and rendering draws the strip
 * that matches isSelected. A selected entry with no selection strip draws nothing.
 */
#include "engine/ui/AnimationMenuItem.h"

#include "tests/engine/ui/MenuFixture.h"

#include <gtest/gtest.h>

class AnimationMenuItemTest : public MenuFixture
{
protected:
    // Two 4 x 4 frames: a black key column, then the colour.
    std::string twoFrames(const std::string& name, const Colour& colour)
    {
        // The 8 x 4 sheet leaves columns 0 and 4 black, so each 4 x 4 frame is one key column and
        // three coloured columns.
        SurfacePtr sheet = makeSurface(8, 4);
        fillArea(sheet.get(), 1, 0, 3, 4, colour);
        fillArea(sheet.get(), 5, 0, 3, 4, colour);
        return saveBmp(sheet.get(), files.file(name));
    }
};

TEST_F(AnimationMenuItemTest, NormalAndSelectionFramesRunAtTheirOwnRates)
{
    AnimationMenuItem item;
    ASSERT_EQ(item.loadFrames(twoFrames("normal.bmp", Colour(BLUE)), 2, 1), TARNIK_OK);
    EXPECT_EQ(item.frames.timer.mode, TIMER_15FPS);
    EXPECT_EQ(item.frames.loops, -1);
    ASSERT_EQ(item.loadSelectionFrames(twoFrames("selected.bmp", Colour(RED)), 2, 1), TARNIK_OK);
    EXPECT_EQ(item.selectionFrames->timer.mode, TIMER_30FPS);
    EXPECT_EQ(item.getDimensions(), Vector2di(4, 4));

    item.setPosition(Vector2df(20.0f, 30.0f));
    item.horizontalOffset = 3;
    // Moving the start back 1000 ticks fakes a second of elapsed time without sleeping.
    item.frames.timer.startTicks -= 1000;
    item.selectionFrames->timer.startTicks -= 1000;
    item.update();
    EXPECT_EQ(item.frames.getCurrentFrame(), 1);
    EXPECT_EQ(item.selectionFrames->getCurrentFrame(), 1) << "advances while not selected";

    SurfacePtr surface = canvas();
    item.render(surface.get());
    // Position x 20 plus offset 3 puts the frame's key column at x 23, so the first coloured pixel
    // is at 24.
    EXPECT_TRUE(shows(surface.get(), 24, 30, Colour(BLUE)));
    item.isSelected = true;
    surface = canvas();
    item.render(surface.get());
    EXPECT_TRUE(shows(surface.get(), 24, 30, Colour(RED)));
    // 12 is the three coloured columns times four rows; the key column adds no pixels.
    EXPECT_EQ(countOtherThan(surface.get(), Colour(BLACK)), 12);
}

TEST_F(AnimationMenuItemTest, SelectedWithoutSelectionFramesDrawsNothing)
{
    AnimationMenuItem item;
    ASSERT_EQ(item.loadFrames(twoFrames("normal.bmp", Colour(BLUE)), 2, 1), TARNIK_OK);
    item.isSelected = true;
    item.update();
    SurfacePtr surface = canvas();
    item.render(surface.get());
    EXPECT_EQ(countOtherThan(surface.get(), Colour(BLACK)), 0);
}

/*
 * Tests the base menu entry and its mouse hit test: a plain entry is an unselectable 0 x 0 spacer,
 * and a selectable entry is hit only strictly inside its bounds.
 */
#include "engine/ui/MenuItem.h"

#include "engine/ui/ImageMenuItem.h"
#include "tests/engine/ui/MenuFixture.h"

#include <gtest/gtest.h>

class MenuItemTest : public MenuFixture
{
};

TEST_F(MenuItemTest, PlainEntryIsAnUnselectableSpacer)
{
    MenuItem item;
    EXPECT_FALSE(item.isSelectable);
    EXPECT_FALSE(item.isSelected);
    EXPECT_EQ(item.getDimensions(), Vector2di(0, 0));
    EXPECT_EQ(item.itemType, MENU_ITEM);
}

TEST_F(MenuItemTest, MouseMustBeStrictlyInsideASelectableEntry)
{
    ImageMenuItem item;
    ASSERT_EQ(item.image.loadImage(solidPicture("box.bmp", 20, 10, Colour(RED))), TARNIK_OK);
    item.setPosition(Vector2df(100.0f, 50.0f));
    // The 20 x 10 box at (100, 50) accepts x 101 to 119 and y 51 to 59; x 100, y 50 and x 120 are
    // refused.
    EXPECT_TRUE(item.isMouseSelected(101, 51));
    EXPECT_TRUE(item.isMouseSelected(119, 59));
    EXPECT_FALSE(item.isMouseSelected(100, 55)) << "left edge";
    EXPECT_FALSE(item.isMouseSelected(110, 50)) << "top edge";
    EXPECT_FALSE(item.isMouseSelected(120, 55)) << "right edge";
    EXPECT_EQ(item.dimensions, Vector2di(20, 10));
    item.isSelectable = false;
    // An unselectable entry refuses a point well inside it.
    EXPECT_FALSE(item.isMouseSelected(110, 55));
}

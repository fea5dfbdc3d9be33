/*
 * Checks that a horizontal Line renders both ends inclusively: from x 3 to x 12 on row 7 gives
 * exactly ten cyan pixels.
 */
#include "engine/graphics/Line.h"

#include "tests/engine/graphics/DrawingFixture.h"

#include <gtest/gtest.h>

class LineTest : public VideoModeFixture
{
};

TEST_F(LineTest, LineDrawsFromEndToEnd)
{
    Line line;
    line.x1 = 3;
    line.y1 = 7;
    line.x2 = 12;
    line.y2 = 7;
    line.colour = Colour(CYAN);
    fillAll(screen, Colour(BLACK));
    line.render();
    EXPECT_TRUE(shows(screen, 3, 7, Colour(CYAN)));
    EXPECT_TRUE(shows(screen, 12, 7, Colour(CYAN)));
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 10);
}

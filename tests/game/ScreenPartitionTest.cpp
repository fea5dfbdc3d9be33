/*
 * Checks how a screen partition sorts points into quadrants 0 to 3 (upper-left, upper-right,
 * lower-left, lower-right) around a split point, including corners and points off the screen.
 */
#include "game/ScreenPartition.h"

#include <gtest/gtest.h>

TEST(ScreenPartitionTest, PointsFallIntoQuadrantsAroundTheSplit)
{
    struct Case
    {
        Vector2di split;
        Vector2di point;
        int quadrant;
    };
    const Vector2di centre(160, 120);
    const Vector2di upperRightCell(240, 60);
    // On the split column a point counts as right. On the split row it counts as lower when it is
    // left of the column, but upper-right when it is on or right of the column, so the split point
    // itself is quadrant 1.
    const Case cases[] = {
        {centre, {159, 119}, 0},
        {centre, {160, 119}, 1},
        {centre, {159, 120}, 2},
        {centre, {160, 120}, 1},
        {centre, {160, 121}, 3},
        {centre, {0, 0}, 0},
        {centre, {319, 0}, 1},
        {centre, {0, 239}, 2},
        {centre, {319, 239}, 3},
        {centre, {-5, -5}, 0},
        {upperRightCell, {239, 59}, 0},
        {upperRightCell, {240, 60}, 1},
        {upperRightCell, {239, 60}, 2},
        {upperRightCell, {240, 61}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "split " << c.split.x << "," << c.split.y << " point " << c.point.x << ","
                                        << c.point.y);
        ScreenPartition partition;
        // A fresh partition already splits at 160,120, so only the other split is set.
        if (c.split != centre)
            partition.setPartition(c.split);
        EXPECT_EQ(partition.getPartition(c.point), c.quadrant);
    }
}

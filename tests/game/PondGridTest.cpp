#include "game/PondGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
const int LAYERS = 3;

std::vector<int> near(const PondGrid& grid, const int& layer, const PondGrid::Area& area)
{
    std::vector<int> found;
    grid.near(layer, area, found);
    std::sort(found.begin(), found.end());
    return found;
}

PondGrid::Area box(const float& minX, const float& minY, const float& maxX, const float& maxY)
{
    return {minX, minY, maxX, maxY};
}

// Cells are 16 pixels square; these creatures lie in layer 0 unless noted.
class PondGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Spans three by three cells.
        grid.file(1, 0, box(100.0f, 100.0f, 140.0f, 140.0f));
        // One cell, inside the first one's area.
        grid.file(2, 0, box(120.0f, 120.0f, 121.0f, 121.0f));
        // The same place in another layer.
        grid.file(3, 1, box(100.0f, 100.0f, 140.0f, 140.0f));
        // Far to the left of the pond and below it.
        grid.file(4, 0, box(-900.0f, 900.0f, -900.0f, 900.0f));
        // Nowhere that is a number.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        grid.file(5, 2, box(nan, nan, nan, nan));
    }

    PondGrid grid{LAYERS};
};

TEST_F(PondGridTest, ASearchFindsEveryCreatureOfItsLayerUnderTheCellsItTouchesOnce)
{
    struct Case
    {
        std::string name;
        int layer;
        PondGrid::Area area;
        std::vector<int> found;
    };
    const Case cases[] = {
        {"a point in the middle of both", 0, box(120.0f, 120.0f, 120.0f, 120.0f), {1, 2}},
        {"the whole pond", 0, box(-64.0f, -64.0f, 383.0f, 303.0f), {1, 2, 4}},
        {"overlapping the first one's corner cells only", 0, box(60.0f, 60.0f, 100.0f, 100.0f), {1}},
        {"reaching in from below and to the right", 0, box(135.0f, 138.0f, 200.0f, 200.0f), {1}},
        {"the other layer at the same place", 1, box(100.0f, 100.0f, 140.0f, 140.0f), {3}},
        {"a cell beside the first one's area", 0, box(150.0f, 100.0f, 150.0f, 100.0f), {}},
        {"the lower left border cell holds what lies beyond it", 0, box(-64.0f, 300.0f, -60.0f, 302.0f), {4}},
        {"what is not a number lies in the first cell", 2, box(-64.0f, -64.0f, -64.0f, -64.0f), {5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(near(grid, c.layer, c.area), c.found);
    }
}

TEST_F(PondGridTest, ASearchAddsToWhatTheCallerHolds)
{
    std::vector<int> found = {7};
    grid.near(1, box(120.0f, 120.0f, 120.0f, 120.0f), found);
    grid.near(0, box(-900.0f, 900.0f, -900.0f, 900.0f), found);
    EXPECT_EQ(found, (std::vector<int>{7, 3, 4}));
}

TEST_F(PondGridTest, FilingAgainMovesACreatureAndKeepsItsLatestArea)
{
    // Within the cells it had: only the area changes.
    grid.file(1, 0, box(101.0f, 101.0f, 139.0f, 139.0f));
    EXPECT_EQ(grid.areaOf(1).minX, 101.0f);
    EXPECT_EQ(grid.areaOf(1).maxY, 139.0f);
    EXPECT_EQ(near(grid, 0, box(120.0f, 120.0f, 120.0f, 120.0f)), (std::vector<int>{1, 2}));

    // Elsewhere, and into another layer.
    grid.file(1, 0, box(200.0f, 20.0f, 210.0f, 30.0f));
    grid.file(2, 1, box(120.0f, 120.0f, 121.0f, 121.0f));
    EXPECT_EQ(near(grid, 0, box(100.0f, 100.0f, 140.0f, 140.0f)), std::vector<int>{});
    EXPECT_EQ(near(grid, 0, box(205.0f, 25.0f, 205.0f, 25.0f)), std::vector<int>{1});
    EXPECT_EQ(near(grid, 1, box(120.0f, 120.0f, 120.0f, 120.0f)), (std::vector<int>{2, 3}));
    EXPECT_EQ(grid.layerOf(2), 1);
}

// A body wrapped round the screen's edge lies at both sides; its area
// spans the screen between them, where no segment is.
TEST_F(PondGridTest, FiledBySegmentsACreatureIsFoundOnlyNearThem)
{
    const std::vector<Node> wrapped = {Node(Vector2df(2.0f, 60.0f), AMOEBA_RED),
                                       Node(Vector2df(-1.0f, 60.0f), AMOEBA_RED),
                                       Node(Vector2df(317.0f, 61.0f), AMOEBA_BLUE),
                                       Node(Vector2df(314.0f, 62.0f), AMOEBA_GREEN)};
    grid.file(6, 0, wrapped);
    EXPECT_EQ(grid.areaOf(6).minX, -1.0f);
    EXPECT_EQ(grid.areaOf(6).maxX, 317.0f);
    EXPECT_EQ(near(grid, 0, box(0.0f, 55.0f, 5.0f, 65.0f)), std::vector<int>{6});
    EXPECT_EQ(near(grid, 0, box(310.0f, 60.0f, 312.0f, 60.0f)), std::vector<int>{6});
    EXPECT_EQ(near(grid, 0, box(150.0f, 60.0f, 150.0f, 60.0f)), std::vector<int>{});

    // A segment grown in the middle is found there too.
    grid.include(6, 150.0f, 61.0f);
    EXPECT_EQ(grid.areaOf(6).maxY, 62.0f);
    EXPECT_EQ(near(grid, 0, box(150.0f, 60.0f, 150.0f, 60.0f)), std::vector<int>{6});

    // Filed again, by segments, in another layer: gone from every cell it
    // was under, however it got there.
    grid.file(6, 1, std::vector<Node>{Node(Vector2df(100.0f, 100.0f), AMOEBA_RED)});
    const PondGrid::Area everywhere = box(-1.0e6f, -1.0e6f, 1.0e6f, 1.0e6f);
    EXPECT_EQ(near(grid, 0, everywhere), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(near(grid, 1, box(100.0f, 100.0f, 100.0f, 100.0f)), (std::vector<int>{3, 6}));
}

// A creature that takes another's number is filed where that one was,
// in its own layer, without its segments being looked at again.
TEST_F(PondGridTest, FiledAsAnotherACreatureTakesItsCellsAndAreaAndLeavesItsOwn)
{
    const std::vector<Node> wrapped = {Node(Vector2df(2.0f, 60.0f), AMOEBA_RED),
                                       Node(Vector2df(317.0f, 61.0f), AMOEBA_BLUE)};
    grid.file(6, 0, wrapped);
    grid.fileAs(2, 1, 6);
    EXPECT_EQ(grid.layerOf(2), 1);
    EXPECT_EQ(grid.areaOf(2).minX, 2.0f);
    EXPECT_EQ(grid.areaOf(2).maxX, 317.0f);
    EXPECT_EQ(near(grid, 0, box(120.0f, 120.0f, 120.0f, 120.0f)), std::vector<int>{1});
    EXPECT_EQ(near(grid, 1, box(0.0f, 60.0f, 0.0f, 60.0f)), std::vector<int>{2});
    EXPECT_EQ(near(grid, 1, box(316.0f, 60.0f, 316.0f, 60.0f)), std::vector<int>{2});
    EXPECT_EQ(near(grid, 1, box(150.0f, 60.0f, 150.0f, 60.0f)), std::vector<int>{});
    EXPECT_EQ(near(grid, 0, box(0.0f, 60.0f, 0.0f, 60.0f)), std::vector<int>{6});

    // Its cells stay its own: growing in the middle files it there alone.
    grid.include(2, 150.0f, 61.0f);
    EXPECT_EQ(near(grid, 1, box(150.0f, 60.0f, 150.0f, 60.0f)), std::vector<int>{2});
    EXPECT_EQ(near(grid, 0, box(150.0f, 60.0f, 150.0f, 60.0f)), std::vector<int>{});
}

TEST_F(PondGridTest, ClearForgetsEveryCreatureWhereverItWasFiled)
{
    grid.file(2, 0, box(250.0f, 200.0f, 290.0f, 230.0f));
    grid.clear();
    const PondGrid::Area everywhere = box(-1.0e6f, -1.0e6f, 1.0e6f, 1.0e6f);
    for (int layer = 0; layer < LAYERS; ++layer)
        EXPECT_EQ(near(grid, layer, everywhere), std::vector<int>{}) << layer;

    // Filed again where it was before: it is there, once.
    grid.file(1, 0, box(100.0f, 100.0f, 140.0f, 140.0f));
    EXPECT_EQ(near(grid, 0, everywhere), std::vector<int>{1});
    grid.clear();
    grid.clear();
    EXPECT_EQ(near(grid, 0, everywhere), std::vector<int>{});
}
} // namespace

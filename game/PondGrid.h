#pragma once

#include "game/Node.h"

#include <cstddef>
#include <vector>

// Creatures filed by the part of the pond they cover, in square cells, so
// that the bite step looks only at creatures within a bite of one another
// instead of at every pair. A creature is filed under every cell its area
// touches, or, filed by its segments, under the cells that hold one: a long
// body, or one wrapped round the screen's edges, is then not found all
// along the rectangle round it. Points off the pond belong to the nearest
// border cell, so a search never misses a creature, it only finds some
// that are too far. Creatures are filed in layers, and a search looks in
// one layer only: the bite step keeps apart creatures that cannot bite one
// another.
class PondGrid
{
public:
    // A rectangle of pond pixels, edges included.
    struct Area
    {
        float minX, minY, maxX, maxY;

        static Area around(const float& x, const float& y, const float& margin);
        void include(const float& x, const float& y);
        bool contains(const float& x, const float& y) const;
        Area widened(const float& margin) const;
    };

    explicit PondGrid(const int& layers);

    // Forgets every creature. Costs as much as the cells the creatures
    // filed since the last clear() cover, so a quiet pond pays little.
    void clear();
    // Files a creature under the cells its area touches in the layer, in
    // place of where it was filed before.
    void file(const int& creature, const int& layer, const Area& area);
    // Files a creature under the cells that hold its segments, with the
    // area round them, in place of where it was filed before. `segments`
    // is not empty.
    void file(const int& creature, const int& layer, const std::vector<Node>& segments);
    // Files a creature under the cells and with the area that `source` is
    // filed with in any layer, in place of where it was filed before.
    void fileAs(const int& creature, const int& layer, const int& source);
    // A creature filed by its segments has grown one at the point.
    void include(const int& creature, const float& x, const float& y);
    // The area and the layer a creature was last filed with.
    const Area& areaOf(const int& creature) const;
    int layerOf(const int& creature) const;
    // Appends to `found` every creature filed under a cell of the layer
    // that `area` touches, each once, in no particular order.
    void near(const int& layer, const Area& area, std::vector<int>& found) const;

private:
    struct Span
    {
        int firstColumn, firstRow, lastColumn, lastRow;
    };

    // Where a creature is filed: its cells within its layer, in order.
    struct Filing
    {
        Area area;
        int layer = 0;
        bool filed = false;
        std::vector<int> cells;
    };

    static Span spanOf(const Area& area);
    static int cellOf(const float& x, const float& y);
    std::vector<int>& entries(const int& layer, const int& cell);
    const std::vector<int>& entries(const int& layer, const int& cell) const;
    Filing& filingOf(const int& creature);
    // Moves a creature from the cells it is filed under to `newCells`.
    void refile(const int& creature, const int& layer, std::vector<int>& newCells);
    void enter(const int& creature, const int& layer, const std::vector<int>& cells);
    void leave(const int& creature, const int& layer, const std::vector<int>& cells);
    void leaveCell(const int& creature, const int& layer, const int& cell);

    std::vector<std::vector<int>> cells;
    std::vector<Filing> filings;
    // Every creature filed since the last clear(), once each.
    std::vector<int> filedCreatures;
    // Working space of file().
    std::vector<int> newCells;
    // The search each creature was last found by, so that a search finds
    // it once whatever number of its cells it looks in.
    mutable std::vector<unsigned> lastFoundBy;
    mutable unsigned searches;
};

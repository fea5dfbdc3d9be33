#pragma once

#include <cstddef>
#include <vector>

// Creatures filed by the part of the pond they cover, in square cells, so
// that the bite step looks only at creatures within a bite of one another
// instead of at every pair. A creature is filed under every cell its area
// touches; points off the pond belong to the nearest border cell, so a
// search never misses a creature, it only finds some that are too far.
// Creatures are filed in layers, and a search looks in one layer only:
// the bite step keeps apart creatures that cannot bite one another.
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
    // The area and the layer a creature was last filed with.
    const Area& areaOf(const int& creature) const;
    int layerOf(const int& creature) const;
    // Appends to `found` every creature filed under a cell of the layer
    // that `area` touches, each once, in no particular order.
    void near(const int& layer, const Area& area, std::vector<int>& found) const;

private:
    struct Span
    {
        int layer, firstColumn, firstRow, lastColumn, lastRow;
        bool operator==(const Span& other) const;
    };

    static Span spanOf(const int& layer, const Area& area);
    std::vector<int>& cell(const int& layer, const int& column, const int& row);
    const std::vector<int>& cell(const int& layer, const int& column, const int& row) const;
    void enter(const int& creature, const Span& span);
    void leave(const int& creature, const Span& span);

    std::vector<std::vector<int>> cells;
    std::vector<Area> areas;
    std::vector<Span> spans;
    std::vector<bool> filed;
    // Every creature filed since the last clear(), once each.
    std::vector<int> filedCreatures;
};

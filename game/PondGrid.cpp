/*
 * Files creatures in a fixed grid of 16-pixel cells, one grid per layer, with every layer's cell
 * lists kept in a single vector. Each creature's Filing records its sorted cells, its layer and
 * its area. The file functions build a sorted, repeat-free cell list in newCells, and refile moves
 * the creature by merging its old and new lists, touching only the cells that change. near walks
 * the cells of an area and stamps each creature with the search number, so each is reported once.
 * clear empties only the cells used since the last clear.
 */
#include "game/PondGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
// A bite reaches less than a cell, so a search round a head looks at a few
// cells only. The cells cover the screen and a margin beyond it, where
// heads swim before they wrap round.
const float CELL = 16.0f;
// Exactly 1 / CELL, a power of two: multiplying by it divides exactly.
const float PER_CELL = 1.0f / CELL;
// The grid starts 64 pixels above and to the left of the pond's origin; 28 columns and 23 rows
// reach x = 384 and y = 304.
const float ORIGIN_X = -64.0f;
const float ORIGIN_Y = -64.0f;
const int COLUMNS = 28;
const int ROWS = 23;
const int CELLS_PER_LAYER = COLUMNS * ROWS;

int cellIndex(const float& coordinate, const float& origin, const int& count)
{
    const float last = static_cast<float>(count - 1);
    // For x = 100, (100 + 64) / 16 = 10.25 gives column 10. x = -100 gives -3, which becomes 0,
    // and x = 400 gives 29, which is clamped to 27.
    const float index = std::floor((coordinate - origin) * PER_CELL);
    // Written so that a coordinate that is not a number lands in cell 0.
    if (!(index >= 0.0f))
        return 0;
    return static_cast<int>(std::min(index, last));
}
} // namespace

PondGrid::Area PondGrid::Area::around(const float& x, const float& y, const float& margin)
{
    return {x - margin, y - margin, x + margin, y + margin};
}

void PondGrid::Area::include(const float& x, const float& y)
{
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

bool PondGrid::Area::contains(const float& x, const float& y) const
{
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
}

PondGrid::Area PondGrid::Area::widened(const float& margin) const
{
    return {minX - margin, minY - margin, maxX + margin, maxY + margin};
}

// Layer l's cells start at l * CELLS_PER_LAYER. searches starts at 0, so the first near() stamps
// 1, which the 0 of a creature never found cannot match.
PondGrid::PondGrid(const int& layers) : cells(static_cast<size_t>(layers * CELLS_PER_LAYER)), searches(0) {}

void PondGrid::clear()
{
    for (const int creature : filedCreatures)
    {
        Filing& filing = filings[static_cast<size_t>(creature)];
        // Each cell list is emptied whole, because every creature in it was filed since the last
        // clear and is being forgotten too.
        for (const int cell : filing.cells)
            entries(filing.layer, cell).clear();
        filing.cells.clear();
        filing.filed = false;
    }
    filedCreatures.clear();
}

void PondGrid::file(const int& creature, const int& layer, const Area& area)
{
    const Span span = spanOf(area);
    newCells.clear();
    // Rows outer and columns inner give the cells in increasing order with no repeats, as the
    // merge in refile needs.
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        for (int column = span.firstColumn; column <= span.lastColumn; ++column)
            newCells.push_back(row * COLUMNS + column);
    filingOf(creature).area = area;
    refile(creature, layer, newCells);
}

// Neighbouring segments mostly share a cell, so the cells come nearly in
// order and with few repeats.
void PondGrid::file(const int& creature, const int& layer, const std::vector<Node>& segments)
{
    const Vector2df& head = segments.front().position;
    Area area = Area::around(head.x, head.y, 0.0f);
    newCells.clear();
    for (const Node& segment : segments)
    {
        const Vector2df& point = segment.position;
        area.include(point.x, point.y);
        const int cell = cellOf(point.x, point.y);
        // Consecutive segments in one cell are skipped here. Repeats that are not neighbours, as
        // when a body wraps round and comes back, are removed by the sort and unique below.
        if (newCells.empty() || newCells.back() != cell)
            newCells.push_back(cell);
    }
    std::sort(newCells.begin(), newCells.end());
    newCells.erase(std::unique(newCells.begin(), newCells.end()), newCells.end());
    filingOf(creature).area = area;
    refile(creature, layer, newCells);
}

void PondGrid::fileAs(const int& creature, const int& layer, const int& source)
{
    // The area and the cells are copied before filingOf is called, because it may grow filings and
    // move the Filing that `from` refers to; `source` must already have a filing.
    const Filing& from = filings[static_cast<size_t>(source)];
    const Area area = from.area;
    newCells.assign(from.cells.begin(), from.cells.end());
    filingOf(creature).area = area;
    refile(creature, layer, newCells);
}

void PondGrid::include(const int& creature, const float& x, const float& y)
{
    Filing& filing = filings[static_cast<size_t>(creature)];
    filing.area.include(x, y);
    const int cell = cellOf(x, y);
    // The cells stay sorted: a new cell is inserted at its place, and a cell already held changes
    // nothing but the area.
    const auto at = std::lower_bound(filing.cells.begin(), filing.cells.end(), cell);
    if (at != filing.cells.end() && *at == cell)
        return;
    filing.cells.insert(at, cell);
    entries(filing.layer, cell).push_back(creature);
}

const PondGrid::Area& PondGrid::areaOf(const int& creature) const
{
    return filings[static_cast<size_t>(creature)].area;
}

int PondGrid::layerOf(const int& creature) const
{
    return filings[static_cast<size_t>(creature)].layer;
}

void PondGrid::near(const int& layer, const Area& area, std::vector<int>& found) const
{
    // When the counter wraps round to 0, every stamp is reset, so that an old stamp cannot match a
    // new search number.
    if (++searches == 0)
    {
        std::fill(lastFoundBy.begin(), lastFoundBy.end(), 0u);
        searches = 1;
    }
    const Span search = spanOf(area);
    for (int row = search.firstRow; row <= search.lastRow; ++row)
        for (int column = search.firstColumn; column <= search.lastColumn; ++column)
            for (const int creature : entries(layer, row * COLUMNS + column))
            {
                unsigned& foundBy = lastFoundBy[static_cast<size_t>(creature)];
                // A creature filed under several cells of the search turns up in each of them; the
                // stamp lets only the first one through.
                if (foundBy == searches)
                    continue;
                foundBy = searches;
                found.push_back(creature);
            }
}

PondGrid::Span PondGrid::spanOf(const Area& area)
{
    return {cellIndex(area.minX, ORIGIN_X, COLUMNS), cellIndex(area.minY, ORIGIN_Y, ROWS),
            cellIndex(area.maxX, ORIGIN_X, COLUMNS), cellIndex(area.maxY, ORIGIN_Y, ROWS)};
}

int PondGrid::cellOf(const float& x, const float& y)
{
    return cellIndex(y, ORIGIN_Y, ROWS) * COLUMNS + cellIndex(x, ORIGIN_X, COLUMNS);
}

std::vector<int>& PondGrid::entries(const int& layer, const int& cell)
{
    return cells[static_cast<size_t>(layer * CELLS_PER_LAYER + cell)];
}

const std::vector<int>& PondGrid::entries(const int& layer, const int& cell) const
{
    return cells[static_cast<size_t>(layer * CELLS_PER_LAYER + cell)];
}

PondGrid::Filing& PondGrid::filingOf(const int& creature)
{
    const size_t index = static_cast<size_t>(creature);
    if (index >= filings.size())
    {
        filings.resize(index + 1);
        lastFoundBy.resize(index + 1, 0u);
    }
    return filings[index];
}

// Only the cells that differ change, so a creature that stays where it was
// costs little.
void PondGrid::refile(const int& creature, const int& layer, std::vector<int>& cellsNow)
{
    Filing& filing = filingOf(creature);
    // A creature new since the last clear is recorded in filedCreatures. One that moves to another
    // layer leaves every old cell and enters every new one.
    if (!filing.filed)
    {
        filedCreatures.push_back(creature);
        enter(creature, layer, cellsNow);
    }
    else if (filing.layer != layer)
    {
        leave(creature, filing.layer, filing.cells);
        enter(creature, layer, cellsNow);
    }
    else if (filing.cells == cellsNow)
        return;
    else
    {
        auto before = filing.cells.begin();
        auto now = cellsNow.begin();
        while (before != filing.cells.end() || now != cellsNow.end())
        {
            // Both lists are sorted, so one pass merges them: a cell only in the old list is left,
            // a cell only in the new list is entered, and a cell in both is kept. For old {3, 4,
            // 31} and new {4, 31, 32}, it leaves 3, keeps 4 and 31, and enters 32.
            if (now == cellsNow.end() || (before != filing.cells.end() && *before < *now))
                leaveCell(creature, layer, *before++);
            else if (before == filing.cells.end() || *now < *before)
                entries(layer, *now++).push_back(creature);
            else
            {
                ++before;
                ++now;
            }
        }
    }
    filing.cells.swap(cellsNow);
    filing.layer = layer;
    filing.filed = true;
}

void PondGrid::enter(const int& creature, const int& layer, const std::vector<int>& cellList)
{
    for (const int cell : cellList)
        entries(layer, cell).push_back(creature);
}

void PondGrid::leave(const int& creature, const int& layer, const std::vector<int>& cellList)
{
    for (const int cell : cellList)
        leaveCell(creature, layer, cell);
}

void PondGrid::leaveCell(const int& creature, const int& layer, const int& cell)
{
    std::vector<int>& list = entries(layer, cell);
    const auto at = std::find(list.begin(), list.end(), creature);
    if (at == list.end())
        return;
    *at = list.back();
    list.pop_back();
}

#include "game/PondGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
// A bite reaches less than a cell, so a search round a head looks at a few
// cells only. The cells cover the screen and a margin beyond it, where
// heads swim before they wrap round.
const float CELL = 16.0f;
const float ORIGIN_X = -64.0f;
const float ORIGIN_Y = -64.0f;
const int COLUMNS = 28;
const int ROWS = 23;

int cellIndex(const float& coordinate, const float& origin, const int& count)
{
    const float last = static_cast<float>(count - 1);
    const float index = std::floor((coordinate - origin) / CELL);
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

bool PondGrid::Span::operator==(const Span& other) const
{
    return layer == other.layer && firstColumn == other.firstColumn && firstRow == other.firstRow &&
           lastColumn == other.lastColumn && lastRow == other.lastRow;
}

PondGrid::PondGrid(const int& layers) : cells(static_cast<size_t>(layers * COLUMNS * ROWS)) {}

// A creature is filed only under the cells of its latest span.
void PondGrid::clear()
{
    for (const int creature : filedCreatures)
    {
        const size_t index = static_cast<size_t>(creature);
        const Span& span = spans[index];
        for (int row = span.firstRow; row <= span.lastRow; ++row)
            for (int column = span.firstColumn; column <= span.lastColumn; ++column)
                cell(span.layer, column, row).clear();
        filed[index] = false;
    }
    filedCreatures.clear();
}

void PondGrid::file(const int& creature, const int& layer, const Area& area)
{
    const size_t index = static_cast<size_t>(creature);
    if (index >= areas.size())
    {
        areas.resize(index + 1);
        spans.resize(index + 1);
        filed.resize(index + 1, false);
    }
    const Span span = spanOf(layer, area);
    areas[index] = area;
    if (filed[index] && spans[index] == span)
        return;
    if (filed[index])
        leave(creature, spans[index]);
    else
        filedCreatures.push_back(creature);
    enter(creature, span);
    spans[index] = span;
    filed[index] = true;
}

const PondGrid::Area& PondGrid::areaOf(const int& creature) const
{
    return areas[static_cast<size_t>(creature)];
}

int PondGrid::layerOf(const int& creature) const
{
    return spans[static_cast<size_t>(creature)].layer;
}

// A creature filed under several cells of the search is taken in the
// first of them the search comes to: the row-major first cell of where its
// span and the search's overlap.
void PondGrid::near(const int& layer, const Area& area, std::vector<int>& found) const
{
    const Span search = spanOf(layer, area);
    for (int row = search.firstRow; row <= search.lastRow; ++row)
        for (int column = search.firstColumn; column <= search.lastColumn; ++column)
            for (const int creature : cell(layer, column, row))
            {
                const Span& filedAt = spans[static_cast<size_t>(creature)];
                if (row == std::max(filedAt.firstRow, search.firstRow) &&
                    column == std::max(filedAt.firstColumn, search.firstColumn))
                    found.push_back(creature);
            }
}

PondGrid::Span PondGrid::spanOf(const int& layer, const Area& area)
{
    return {layer, cellIndex(area.minX, ORIGIN_X, COLUMNS), cellIndex(area.minY, ORIGIN_Y, ROWS),
            cellIndex(area.maxX, ORIGIN_X, COLUMNS), cellIndex(area.maxY, ORIGIN_Y, ROWS)};
}

std::vector<int>& PondGrid::cell(const int& layer, const int& column, const int& row)
{
    return cells[static_cast<size_t>((layer * ROWS + row) * COLUMNS + column)];
}

const std::vector<int>& PondGrid::cell(const int& layer, const int& column, const int& row) const
{
    return cells[static_cast<size_t>((layer * ROWS + row) * COLUMNS + column)];
}

void PondGrid::enter(const int& creature, const Span& span)
{
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        for (int column = span.firstColumn; column <= span.lastColumn; ++column)
            cell(span.layer, column, row).push_back(creature);
}

void PondGrid::leave(const int& creature, const Span& span)
{
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        for (int column = span.firstColumn; column <= span.lastColumn; ++column)
        {
            std::vector<int>& entries = cell(span.layer, column, row);
            const auto at = std::find(entries.begin(), entries.end(), creature);
            if (at == entries.end())
                continue;
            *at = entries.back();
            entries.pop_back();
        }
}

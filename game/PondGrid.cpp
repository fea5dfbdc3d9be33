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

void PondGrid::clear()
{
    for (std::vector<int>& entries : cells)
        entries.clear();
    std::fill(filed.begin(), filed.end(), false);
}

void PondGrid::file(const int& creature, const int& layer, const Area& area)
{
    const size_t index = static_cast<size_t>(creature);
    if (index >= areas.size())
    {
        areas.resize(index + 1);
        spans.resize(index + 1);
        filed.resize(index + 1, false);
        lastSearch.resize(index + 1, 0);
    }
    const Span span = spanOf(layer, area);
    areas[index] = area;
    if (filed[index] && spans[index] == span)
        return;
    if (filed[index])
        leave(creature, spans[index]);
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

const std::vector<int>& PondGrid::near(const int& layer, const Area& area)
{
    found.clear();
    if (++search == 0)
    {
        std::fill(lastSearch.begin(), lastSearch.end(), 0u);
        search = 1;
    }
    const Span span = spanOf(layer, area);
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        for (int column = span.firstColumn; column <= span.lastColumn; ++column)
            for (const int creature : cell(layer, column, row))
            {
                unsigned& mark = lastSearch[static_cast<size_t>(creature)];
                if (mark == search)
                    continue;
                mark = search;
                found.push_back(creature);
            }
    return found;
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

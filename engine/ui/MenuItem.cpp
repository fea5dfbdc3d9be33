/*
 * Supplies the default entry behaviour: do-nothing update and draw, a 0 x 0 size, and plain
 * positioning. It also holds the field reset every kind calls from init, the mouse hit test, and
 * the two geometry helpers that combined entries use to size and centre their text.
 */
#include "engine/ui/MenuItem.h"

#include <algorithm>

// This constructor never calls initCommon, so a plain entry stays unselectable; the derived kinds
// become selectable through their init.
MenuItem::MenuItem() : isSelected(false), isSelectable(false), spacing(0), horizontalOffset(0), itemType(MENU_ITEM) {}

MenuItem::~MenuItem() = default;

void MenuItem::update() {}

void MenuItem::render() {}

void MenuItem::render(SDL_Surface*) {}

Vector2di MenuItem::getDimensions()
{
    return Vector2di(0, 0);
}

void MenuItem::setPosition(const Vector2df& point)
{
    position = point;
}

void MenuItem::init() {}

void MenuItem::initCommon(const int& type)
{
    itemType = type;
    isSelectable = true;
    isSelected = false;
    position = Vector2df(0.0f, 0.0f);
    dimensions = Vector2di(0, 0);
    spacing = 0;
    horizontalOffset = 0;
}

bool MenuItem::isMouseSelected(const int& x, const int& y)
{
    if (!isSelectable)
        return false;
    // Measures afresh, since text or pictures may have changed since the last measurement.
    const Vector2di size = getDimensions();
    dimensions = size;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The edges do not count. With position (10, 20) and size 50 x 10, x = 10 misses, 11 hits, 59
    // hits and 60 misses.
    return fx > position.x && fx < position.x + static_cast<float>(size.x) && fy > position.y &&
           fy < position.y + static_cast<float>(size.y);
}

Vector2df MenuItem::centredIn(const Vector2df& corner, const Vector2di& outer, const Vector2di& inner,
                              const int& offset)
{
    // The halving truncates toward zero. Outer 101 and inner 40 give 30. An inner box wider than
    // the outer one gives a negative shift: 40 and 61 give -10.
    const int dx = static_cast<int>(static_cast<float>(outer.x - inner.x) * 0.5f) + offset;
    const int dy = static_cast<int>(static_cast<float>(outer.y - inner.y) * 0.5f);
    return Vector2df(static_cast<float>(dx) + corner.x, static_cast<float>(dy) + corner.y);
}

Vector2di MenuItem::largerOf(const Vector2di& a, const Vector2di& b)
{
    return Vector2di(std::max(a.x, b.x), std::max(a.y, b.y));
}

#pragma once

#include "engine/util/Vector2di.h"

// A position or velocity in single-precision pixels; drawing truncates
// toward zero.
struct Vector2df
{
    Vector2df() : x(0.0f), y(0.0f) {}
    Vector2df(const float& x, const float& y) : x(x), y(y) {}

    bool operator==(const Vector2df& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Vector2df& other) const { return !(*this == other); }

    float x;
    float y;
};

// The whole pixel a point lies on: each coordinate truncated toward zero.
inline Vector2di wholePixels(const Vector2df& point)
{
    return Vector2di(static_cast<int>(point.x), static_cast<int>(point.y));
}

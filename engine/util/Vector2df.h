#pragma once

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

#pragma once

// A whole-pixel point, size or step: x grows to the right, y downward.
struct Vector2di
{
    Vector2di() : x(0), y(0) {}
    Vector2di(const int& x, const int& y) : x(x), y(y) {}

    bool operator==(const Vector2di& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Vector2di& other) const { return !(*this == other); }

    int x;
    int y;
};

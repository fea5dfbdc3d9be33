#pragma once

#include "engine/util/Vector2di.h"

// Four quadrants around a split point: 0 upper left, 1 upper right,
// 2 lower left, 3 lower right.
class ScreenPartition
{
public:
    // Split at the centre of the 320x240 screen.
    ScreenPartition();

    void setPartition(const Vector2di& p);
    // A point level with the split counts as lower on the left and upper
    // on the right.
    int getPartition(const Vector2di& p) const;

private:
    Vector2di split;
};

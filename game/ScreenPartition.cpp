/*
 * Sorts a point into one of four quadrants around a split point that can be moved and starts at
 * (160, 120).
 */
#include "game/ScreenPartition.h"

namespace
{
const Vector2di SCREEN_CENTRE(160, 120);

const int UPPER_LEFT = 0;
const int UPPER_RIGHT = 1;
const int LOWER_LEFT = 2;
const int LOWER_RIGHT = 3;
} // namespace

ScreenPartition::ScreenPartition() : split(SCREEN_CENTRE) {}

void ScreenPartition::setPartition(const Vector2di& p)
{
    split = p;
}

int ScreenPartition::getPartition(const Vector2di& p) const
{
    if (p.x < split.x)
        return p.y < split.y ? UPPER_LEFT : LOWER_LEFT;
    // A point on the split's column counts as right. (200, 120) gives UPPER_RIGHT, while (100,
    // 120) gives LOWER_LEFT.
    return p.y > split.y ? LOWER_RIGHT : UPPER_RIGHT;
}

/*
 * Steers a computer creature by trial. Each update compares the squared distance from the target
 * to the head before and after the step. When the step did not help, it draws a new heading from 0
 * to 7. Hunting and foraging want the distance to shrink, and fleeing wants it to grow.
 */
#include "game/SnakeBrain.h"

#include <cstdint>

namespace
{
const int HEADINGS = 8;
// Farther than anything on screen, so the first step never looks closer.
const unsigned FAR_AWAY = 99999;

unsigned squaredDistance(const Vector2di& a, const Vector2di& b)
{
    const int64_t dx = static_cast<int64_t>(a.x) - b.x;
    const int64_t dy = static_cast<int64_t>(a.y) - b.y;
    // Differences and squares are taken in 64 bits, and the sum is then narrowed to unsigned.
    return static_cast<unsigned>(dx * dx + dy * dy);
}
} // namespace

SnakeBrain::SnakeBrain() : lastDistance(FAR_AWAY), mode(BRAIN_OFF), direction(0), random(0, HEADINGS - 1)
{
    drawDirection();
}

void SnakeBrain::update(const Vector2di& target, const Vector2di& newHead, const Vector2di& oldHead)
{
    if (mode == BRAIN_OFF)
        return;
    lastDistance = squaredDistance(target, oldHead);
    random.setLimits(0, HEADINGS - 1);
    const unsigned distance = squaredDistance(target, newHead);
    if (mode == BRAIN_HUNT || mode == BRAIN_FORAGE)
    {
        // An equal distance counts as no progress, so a heading that keeps the distance is
        // redrawn.
        if (distance >= lastDistance)
            drawDirection();
    }
    else if (mode == BRAIN_FLEE)
    {
        if (distance <= lastDistance)
            drawDirection();
    }
}

void SnakeBrain::drawDirection()
{
    direction = static_cast<unsigned>(random.nextInt());
}

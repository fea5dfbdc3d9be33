#pragma once

#include "engine/util/Vector2df.h"
#include "game/Snake.h"

#include <vector>

// How the play state steers the computer's creatures: what each one is
// after this frame, and how its brain's heading becomes a velocity.
namespace Steering
{
// Chooses mode and target of creature `index` from what the first creature
// is (its head's colour and its length) and who shares the first
// creature's quadrant (`quadrantList`, filed at the end of the previous
// frame). `touchDistanceSq` is the squared reach of a bite. The first
// creature is never re-chosen, and an index past the list changes nothing.
void chooseModeAndTarget(const SnakeList& snakes, const unsigned& index, const std::vector<int>& quadrantList,
                         const Vector2df& food, const unsigned& touchDistanceSq);

// The velocity after a step in heading `direction` (0 up, 1 down, 2 left,
// 3 right, 4-7 the diagonals up-left, up-right, down-left, down-right);
// a component the heading does not name keeps its value.
Vector2df headingVelocity(const unsigned& direction, const Vector2df& velocity);

// After a move: a creature whose brain is on judges the step it just took
// towards its target and takes the velocity of its (new) heading.
void steerAfterMove(Snake& snake);

// The mode a creature with a working brain takes from its head's colour:
// red hunts, green forages, blue flees; other colours keep `mode`.
int modeForColour(const unsigned& colour, const int& mode);
} // namespace Steering

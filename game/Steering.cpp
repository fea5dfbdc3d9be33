#include "game/Steering.h"

#include "engine/util/Vector2df.h"

namespace Steering
{
namespace
{
// A blue leader this long no longer frightens the others; a red one this
// long makes them hunt around it instead of going for the food.
const size_t BLUE_HARMLESS_LENGTH = 8;
const size_t RED_HUNTED_LENGTH = 5;
// Scans need someone besides the leader in its quadrant.
const size_t SCAN_MIN_ENTRIES = 2;

// Steps of the eight headings; 0 leaves that component alone.
struct HeadingStep
{
    int x;
    int y;
};
const HeadingStep HEADING_STEPS[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
const unsigned HEADING_COUNT = sizeof(HEADING_STEPS) / sizeof(HEADING_STEPS[0]);

Vector2df difference(const Vector2df& a, const Vector2df& b)
{
    return Vector2df(a.x - b.x, a.y - b.y);
}

float squaredLength(const Vector2df& v)
{
    return v.x * v.x + v.y * v.y;
}

// The living creature a quadrant-list entry names, or null: entries can
// outlive their creature, and the bite step blanks some with -1.
const Snake* listedCreature(const SnakeList& snakes, const int& entry)
{
    if (entry < 0 || static_cast<size_t>(entry) >= snakes.size())
        return nullptr;
    const Snake* creature = snakes[static_cast<size_t>(entry)].get();
    if (creature == nullptr || creature->nodes.empty())
        return nullptr;
    return creature;
}

// Walks the list the way the game always has: the walk stops one short of
// the end, and one position earlier for every entry naming no living
// creature, so the last entries go unseen. The position equal to the
// steered creature's index is handed to atOwnPosition instead.
template <typename AtOwnPosition, typename Examine>
void scanList(const SnakeList& snakes, const std::vector<int>& list, const unsigned& index,
              AtOwnPosition atOwnPosition, Examine examine)
{
    int limit = static_cast<int>(list.size()) - 1;
    for (int k = 0; k < limit; ++k)
    {
        if (static_cast<unsigned>(k) == index)
        {
            atOwnPosition();
            continue;
        }
        const Snake* other = listedCreature(snakes, list[static_cast<size_t>(k)]);
        if (other == nullptr)
            --limit;
        else
            examine(*other);
    }
}

void goFor(Snake& snake, const int& mode, const Vector2df& target)
{
    snake.brain.mode = mode;
    snake.target = target;
}

// Flees from the first head near the corner, then from heads near that
// head, and so on: the target is the last difference found, used as a point.
void fleeScan(Snake& snake, const SnakeList& snakes, const std::vector<int>& list, const unsigned& index,
              const float& reachSq)
{
    Vector2df from;
    scanList(
        snakes, list, index, [] {},
        [&](const Snake& other) {
            const Vector2df away = difference(other.nodes[0].position, from);
            if (squaredLength(away) < reachSq)
            {
                goFor(snake, BRAIN_FLEE, away);
                from = away;
            }
        });
}

// Starts at the corner, jumps to the food at the creature's own position,
// and on to any tail within reach of wherever it has got to.
void huntScan(Snake& snake, const SnakeList& snakes, const std::vector<int>& list, const unsigned& index,
              const Vector2df& food, const float& reachSq)
{
    Vector2df prey;
    scanList(
        snakes, list, index, [&] { prey = food; },
        [&](const Snake& other) {
            const Vector2df& tail = other.nodes.back().position;
            if (squaredLength(difference(tail, prey)) < reachSq)
                prey = tail;
        });
    goFor(snake, BRAIN_HUNT, prey);
}
} // namespace

void chooseModeAndTarget(const SnakeList& snakes, const unsigned& index, const std::vector<int>& quadrantList,
                         const Vector2df& food, const unsigned& touchDistanceSq)
{
    if (index == 0 || index >= snakes.size() || !snakes[index] || !snakes[0] || snakes[0]->nodes.empty())
        return;
    Snake& snake = *snakes[index];
    const Snake& leader = *snakes[0];
    const size_t length = leader.nodes.size();
    const float reachSq = static_cast<float>(touchDistanceSq);
    switch (leader.nodes[0].colour)
    {
    case AMOEBA_GREEN:
        goFor(snake, BRAIN_FORAGE, food);
        break;
    case AMOEBA_BLUE:
        if (length >= BLUE_HARMLESS_LENGTH)
            goFor(snake, BRAIN_FORAGE, food);
        else if (quadrantList.size() >= SCAN_MIN_ENTRIES)
            fleeScan(snake, snakes, quadrantList, index, reachSq);
        break;
    case AMOEBA_RED:
        if (length < RED_HUNTED_LENGTH || quadrantList.size() < SCAN_MIN_ENTRIES)
            goFor(snake, BRAIN_HUNT, food);
        else
            huntScan(snake, snakes, quadrantList, index, food, reachSq);
        break;
    default:
        break;
    }
}

Vector2df headingVelocity(const unsigned& direction, const Vector2df& velocity)
{
    if (direction >= HEADING_COUNT)
        return velocity;
    const HeadingStep& step = HEADING_STEPS[direction];
    Vector2df result = velocity;
    if (step.x != 0)
        result.x = static_cast<float>(step.x);
    if (step.y != 0)
        result.y = static_cast<float>(step.y);
    return result;
}

void steerAfterMove(Snake& snake)
{
    if (snake.brain.mode == BRAIN_OFF || snake.nodes.empty() || snake.lastPositions.empty())
        return;
    snake.brain.update(wholePixels(snake.target), wholePixels(snake.nodes[0].position),
                       wholePixels(snake.lastPositions[0]));
    snake.velocity = headingVelocity(snake.brain.direction, snake.velocity);
}

int modeForColour(const unsigned& colour, const int& mode)
{
    switch (colour)
    {
    case AMOEBA_RED: return BRAIN_HUNT;
    case AMOEBA_GREEN: return BRAIN_FORAGE;
    case AMOEBA_BLUE: return BRAIN_FLEE;
    default: return mode;
    }
}
} // namespace Steering

#pragma once

#include "engine/util/Vector2df.h"
#include "game/Node.h"
#include "game/SnakeBrain.h"

#include <memory>
#include <vector>

class AnimatedSprite;
class Snake;

// The play state's creatures, owned; index 0 is the player's creature.
using SnakeList = std::vector<std::unique_ptr<Snake>>;

// A chain of amoeba segments, head first; the head's colour is its type.
class Snake
{
public:
    explicit Snake(const Node& head);
    // A head of no colour yet at the position.
    explicit Snake(const Vector2df& position);

    // Recolours the head and restarts the tallies from that one colour.
    void setHeadColour(const unsigned& c);
    // The colour the tallies favour; 0 when they are all empty.
    unsigned findStrongestType() const;
    // Grows, speeds up or poisons the tail by the meal's colour and the
    // head's. A creature without segments is dead and eats nothing.
    void eat(const Node* food);
    // False, changing nothing, when there is no segment at the index.
    bool eraseNode(const unsigned& index);
    // Every segment, head included, draws a new colour.
    void mutation();
    void disableBrain();
    // Draws the segments from the tail forward, so that the head is on
    // top (Node::render).
    void render(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue) const;

    // One frame's swim: the head moves by the velocity (scaled by the speed
    // tally, then slowed), wrapping round the screen edges, and every other
    // segment steps into the place of the one ahead.
    void move();
    bool isTooLong() const;
    // Halves the creature: it keeps its head and its back half, slows to
    // whole pixels and takes the type its tallies favour. The new creature,
    // returned, starts just behind the tail, eats copies of the first
    // segments and swims off the other way with this one's brain mode.
    // Null for a creature without segments.
    std::unique_ptr<Snake> split();

    SnakeBrain brain;
    // Pixels the head moves per frame.
    Vector2df velocity;
    // The point the brain steers towards or away from.
    Vector2df target;
    // Head first; empty only once the creature has been bitten to death.
    std::vector<Node> nodes;
    // Where each segment stood before the latest move; as long as nodes.
    std::vector<Vector2df> lastPositions;
    unsigned strengthCount;
    unsigned poisonCount;
    // Also the speed factor of move().
    unsigned speedCount;
    // The creature splits once it has more segments than this.
    unsigned splitLength;

private:
    unsigned headColour() const;
    void countMeal(const unsigned& colour);
    void grow(const Node& food);
    void poisonTail();
    void applySpeed();
    void moveHead();
};

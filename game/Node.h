#pragma once

#include "engine/util/RandomClass.h"
#include "engine/util/Vector2df.h"

class AnimatedSprite;

// Segment colours; the head's colour is a creature's type (the menus call
// red Strength, blue Speed and green Poison). Any other value is not drawn.
enum AMOEBA_COLOURS : unsigned
{
    AMOEBA_RED = 1,
    AMOEBA_BLUE = 2,
    AMOEBA_GREEN = 3,
    AMOEBA_NONE = 4
};

// One amoeba: a body segment of a creature, or a piece of food.
class Node
{
public:
    Node();
    Node(const Vector2df& position, const unsigned& colour);

    // One draw of 1..8 from the node's own source: 1-3 blue, 4-7 green,
    // 8 red. Mutations and new food use the same odds.
    void setRandomColour();
    // x, then y, each drawn from 30..210 (where food may appear).
    void setRandomPosition();
    // Draws the amoeba with the sprite of its colour, placed on its whole
    // pixel; other colours are not drawn. The sprites are shared by every
    // creature and the food and animate on their own.
    void render(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue) const;

    RandomClass random;
    // Top-left corner of the amoeba's sprite, in screen pixels.
    Vector2df position;
    unsigned colour;
};

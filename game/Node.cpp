/*
 * Holds one amoeba's colour and top-left position, draws both from the node's own random source,
 * and renders it with whichever of three shared sprites matches its colour.
 */
#include "game/Node.h"

#include "engine/graphics/AnimatedSprite.h"

#include <cmath>

namespace
{
const int LAST_BLUE_DRAW = 3;
const int LAST_GREEN_DRAW = 7;
const int COLOUR_DRAWS = 8;

const int FOOD_MIN = 30;
const int FOOD_MAX = 210;
} // namespace

Node::Node() : Node(Vector2df(), AMOEBA_NONE) {}

Node::Node(const Vector2df& position, const unsigned& colour) : random(), position(position), colour(colour) {}

void Node::setRandomColour()
{
    // Of eight equal draws, three give blue, four green and one red: a draw of 5 is past 3 but not
    // past 7, so green.
    random.setLimits(1, COLOUR_DRAWS);
    const int draw = random.nextInt();
    if (draw <= LAST_BLUE_DRAW)
        colour = AMOEBA_BLUE;
    else if (draw <= LAST_GREEN_DRAW)
        colour = AMOEBA_GREEN;
    else
        colour = AMOEBA_RED;
}

void Node::setRandomPosition()
{
    random.setLimits(FOOD_MIN, FOOD_MAX);
    position.x = static_cast<float>(random.nextInt());
    position.y = static_cast<float>(random.nextInt());
}

void Node::render(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue) const
{
    AnimatedSprite* sprite = nullptr;
    if (colour == AMOEBA_RED)
        sprite = &red;
    else if (colour == AMOEBA_GREEN)
        sprite = &green;
    else if (colour == AMOEBA_BLUE)
        sprite = &blue;
    if (sprite == nullptr)
        return;
    // Truncating puts the sprite on a whole pixel, while the stored position keeps its fraction
    // for movement.
    sprite->setPosition(std::trunc(position.x), std::trunc(position.y));
    sprite->render();
}

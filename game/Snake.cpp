#include "game/Snake.h"

#include "engine/util/FixedPoint.h"

namespace
{
const unsigned FIRST_SPLIT_LENGTH = 12;
// A creature made by a split must grow much longer before it splits again;
// its parent a little longer each time.
const unsigned SPLIT_CHILD_SPLIT_LENGTH = 20;
const unsigned SPLIT_LENGTH_GROWTH = 5;
// The new creature eats one of the parent's front segments per five left.
const unsigned SEGMENTS_PER_SPLIT_MEAL = 5;

// A blue head can build up more speed than other types.
const unsigned BLUE_SPEED_CAP = 6;
const unsigned SPEED_CAP = 4;
// Velocity kept from one frame to the next by a fast creature.
const float SPEED_DECAY = 0.8f;

const int TARGET_MIN = 10;
const int TARGET_MAX = 230;

// The screen; a head moving on past the right or bottom limit starts
// again from the other side.
const float SCREEN_WIDTH = 320.0f;
const float SCREEN_HEIGHT = 240.0f;
const float WRAP_RIGHT = 312.0f;
const float WRAP_BOTTOM = 232.0f;

// The integer part of a 16.16 value, rounded down.
int wholePart(const float& value)
{
    const int32_t raw = fixedpoint::fixed_point<16>::fromFloat(value).intValue;
    return raw >> 16;
}

// A split sends the new creature back the way the parent came and the
// parent on; neither is left standing still on an axis.
float splitChildComponent(const float& parent)
{
    const int away = wholePart(-parent);
    return static_cast<float>(away == 0 ? 1 : away);
}

float splitParentComponent(const float& parent)
{
    const int onward = wholePart(parent);
    return static_cast<float>(onward == 0 ? -1 : onward);
}

float wrapCoordinate(const float& position, const float& velocity, const float& size, const float& lastShown)
{
    if (velocity < 0.0f && position < 0.0f)
        return size + velocity;
    if (velocity >= 0.0f && position > lastShown)
        return velocity;
    return position + velocity;
}

float boost(const float& component, const unsigned& factor)
{
    if (component == 1.0f || component == -1.0f)
        return component * static_cast<float>(factor);
    return component;
}
} // namespace

Snake::Snake(const Node& head)
    : brain(), velocity(), target(), nodes{head}, lastPositions{head.position}, strengthCount(0), poisonCount(0),
      speedCount(0), splitLength(FIRST_SPLIT_LENGTH)
{
    RandomClass random(TARGET_MIN, TARGET_MAX);
    target.x = static_cast<float>(random.nextInt());
    target.y = static_cast<float>(random.nextInt());
}

Snake::Snake(const Vector2df& position) : Snake(Node(position, AMOEBA_NONE)) {}

void Snake::setHeadColour(const unsigned& c)
{
    if (!nodes.empty())
        nodes[0].colour = c;
    strengthCount = 0;
    speedCount = 0;
    poisonCount = 0;
    if (c == AMOEBA_RED)
        strengthCount = 1;
    else if (c == AMOEBA_BLUE)
        speedCount = 1;
    else if (c == AMOEBA_GREEN)
        poisonCount = 1;
}

unsigned Snake::findStrongestType() const
{
    if (strengthCount > speedCount && strengthCount > poisonCount)
        return AMOEBA_RED;
    if (poisonCount > speedCount)
        return AMOEBA_GREEN;
    if (speedCount != 0)
        return AMOEBA_BLUE;
    return 0;
}

void Snake::eat(const Node* food)
{
    if (food == nullptr || nodes.empty())
        return;
    // A copy: the meal may be one of this creature's own segments, which
    // growing would move.
    const Node meal = *food;
    target = meal.position;
    const unsigned colour = meal.colour;
    // Red food always counts twice, and so does a meal of the head's own
    // colour, except poison.
    const bool twice = colour == AMOEBA_RED || (colour == headColour() && colour != AMOEBA_GREEN);
    const int repeats = twice ? 2 : 1;
    for (int i = 0; i < repeats; ++i)
    {
        countMeal(colour);
        if (headColour() == AMOEBA_GREEN || colour != AMOEBA_GREEN)
            grow(meal);
        else
            poisonTail();
    }
}

bool Snake::eraseNode(const unsigned& index)
{
    if (index >= nodes.size())
        return false;
    nodes.erase(nodes.begin() + index);
    if (index < lastPositions.size())
        lastPositions.erase(lastPositions.begin() + index);
    return true;
}

void Snake::mutation()
{
    for (Node& node : nodes)
        node.setRandomColour();
}

void Snake::disableBrain()
{
    brain.mode = BRAIN_OFF;
}

void Snake::render(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue) const
{
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        node->render(red, green, blue);
}

void Snake::move()
{
    if (nodes.empty())
        return;
    lastPositions.resize(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k)
        lastPositions[k] = nodes[k].position;
    applySpeed();
    moveHead();
    for (size_t k = 1; k < nodes.size(); ++k)
        nodes[k].position = lastPositions[k - 1];
}

bool Snake::isTooLong() const
{
    return nodes.size() > splitLength;
}

std::unique_ptr<Snake> Snake::split()
{
    if (nodes.empty())
        return nullptr;
    const int half = static_cast<int>(nodes.size() / 2);
    for (int k = half - 1; k >= 1; --k)
        eraseNode(static_cast<unsigned>(k));

    const Vector2df& tail = nodes.back().position;
    auto child = std::make_unique<Snake>(Vector2df(tail.x - velocity.x, tail.y - velocity.y));
    child->setHeadColour(nodes[0].colour);
    child->splitLength = SPLIT_CHILD_SPLIT_LENGTH;
    const size_t meals = nodes.size() / SEGMENTS_PER_SPLIT_MEAL;
    for (size_t k = 0; k < meals; ++k)
        child->eat(&nodes[k]);
    child->velocity = Vector2df(splitChildComponent(velocity.x), splitChildComponent(velocity.y));
    child->brain.mode = brain.mode;

    setHeadColour(findStrongestType());
    splitLength += SPLIT_LENGTH_GROWTH;
    velocity = Vector2df(splitParentComponent(velocity.x), splitParentComponent(velocity.y));
    return child;
}

unsigned Snake::headColour() const
{
    return nodes.empty() ? static_cast<unsigned>(AMOEBA_NONE) : nodes[0].colour;
}

void Snake::countMeal(const unsigned& colour)
{
    if (colour == AMOEBA_RED)
    {
        ++strengthCount;
        if (speedCount > 0)
            --speedCount;
    }
    else if (colour == AMOEBA_GREEN)
    {
        ++poisonCount;
    }
    else if (colour == AMOEBA_BLUE)
    {
        const unsigned cap = headColour() == AMOEBA_BLUE ? BLUE_SPEED_CAP : SPEED_CAP;
        if (speedCount < cap)
            ++speedCount;
    }
}

void Snake::grow(const Node& food)
{
    nodes.push_back(Node(food.position, food.colour));
    lastPositions.push_back(food.position);
}

// Poison eats the tail instead of growing it: a green tail drops off, any
// other turns green and trades its colour's tally for the opposite one.
void Snake::poisonTail()
{
    Node& tail = nodes.back();
    if (tail.colour == AMOEBA_GREEN)
    {
        nodes.pop_back();
        if (lastPositions.size() > nodes.size())
            lastPositions.pop_back();
        return;
    }
    if (tail.colour == AMOEBA_RED)
    {
        if (strengthCount > 0)
            --strengthCount;
        ++speedCount;
    }
    else if (tail.colour == AMOEBA_BLUE)
    {
        if (speedCount > 0)
            --speedCount;
        ++strengthCount;
    }
    tail.colour = AMOEBA_GREEN;
}

void Snake::applySpeed()
{
    if (speedCount < 2)
        return;
    velocity.x = boost(velocity.x, speedCount) * SPEED_DECAY;
    velocity.y = boost(velocity.y, speedCount) * SPEED_DECAY;
}

void Snake::moveHead()
{
    Vector2df& head = nodes[0].position;
    head.x = wrapCoordinate(head.x, velocity.x, SCREEN_WIDTH, WRAP_RIGHT);
    head.y = wrapCoordinate(head.y, velocity.y, SCREEN_HEIGHT, WRAP_BOTTOM);
}

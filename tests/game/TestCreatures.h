#pragma once

#include "game/Snake.h"

#include <vector>

namespace testcreatures
{
// Segments spaced apart so that each position names one segment.
const float SEGMENT_SPACING = 10.0f;

// A creature whose head colour is colours[0] (tallies as setHeadColour
// leaves them) followed by body segments of the other colours, laid out
// to the right of the head.
inline Snake creature(const std::vector<unsigned>& colours, const Vector2df& head = Vector2df(100.0f, 100.0f))
{
    Snake snake(Node(head, colours.at(0)));
    snake.setHeadColour(colours[0]);
    for (size_t k = 1; k < colours.size(); ++k)
    {
        const Vector2df position(head.x + SEGMENT_SPACING * static_cast<float>(k), head.y);
        snake.nodes.push_back(Node(position, colours[k]));
        snake.lastPositions.push_back(position);
    }
    return snake;
}

inline std::vector<unsigned> coloursOf(const Snake& snake)
{
    std::vector<unsigned> colours;
    for (const Node& node : snake.nodes)
        colours.push_back(node.colour);
    return colours;
}

inline std::vector<Vector2df> positionsOf(const Snake& snake)
{
    std::vector<Vector2df> positions;
    for (const Node& node : snake.nodes)
        positions.push_back(node.position);
    return positions;
}
} // namespace testcreatures

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class AnimatedSprite;
class Node;
class Snake;

// The amoebas of one frame in the order they are drawn, drawn without
// those that the same picture covers whole later on. The sprite of a
// colour shows one frame at a time and is keyed, not blended, so a later
// copy on the same pixel paints exactly the pixels an earlier one would
// have, over whatever was drawn between them: the earlier one changes
// nothing. Crowds stack many such copies, where segments grown from one
// meal lie on one spot.
class AmoebaDrawList
{
public:
    AmoebaDrawList();

    void clear();
    // One amoeba at its whole pixel; colours that are not drawn are left out.
    void add(const Node& amoeba);
    // A creature from its tail to its head, so that the head lies on top.
    void add(const Snake& creature);
    // Draws, in the order added, every amoeba that shows, with the sprite
    // of its colour.
    void render(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue);
    // How many amoebas the last render drew.
    std::size_t drawnCount() const { return drawn; }

private:
    struct Amoeba
    {
        int x;
        int y;
        unsigned colour;
        // Where the amoeba's colour and pixel are marked while looking for
        // later copies; -1 off the marked area, where it is always drawn.
        long mark;
    };

    static long markOf(const int& x, const int& y, const unsigned& colour);
    void findCovered();
    void unmark();

    std::vector<Amoeba> amoebas;
    std::vector<bool> covered;
    // One bit per colour and pixel of the marked area.
    std::vector<std::uint64_t> marks;
    std::size_t drawn;
};

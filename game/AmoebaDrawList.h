#pragma once

#include "engine/graphics/TopDownPainter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class AnimatedSprite;
class Node;
class Snake;
struct SDL_Surface;

// The amoebas of one frame in the order they are drawn, drawn without
// painting what later ones cover. The sprite of a colour shows one frame
// at a time and, as the game draws it, is keyed, not blended: a later copy
// on the same pixel paints exactly the pixels an earlier one would have,
// over whatever was drawn between them, and the earlier one is left out.
// Crowds stack many such copies, where segments grown from one meal lie on
// one spot. The rest are laid from the top one down (TopDownPainter), so
// that a pixel hidden under others is not painted at all. Sprites that
// cannot be laid so, translucent ones for instance, draw every amoeba in
// turn.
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
    // How many amoebas the last render drew, all or what shows of them.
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
    bool prepareStamps(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue);
    void layTopDown(SDL_Surface* screen);
    void drawInTurn(AnimatedSprite& red, AnimatedSprite& green, AnimatedSprite& blue);

    std::vector<Amoeba> amoebas;
    std::vector<bool> covered;
    // One bit per colour and pixel of the marked area.
    std::vector<std::uint64_t> marks;
    std::size_t drawn;
    // The sprites' frames for this render, by colour from AMOEBA_RED on.
    std::array<TopDownPainter::Stamp, 3> stamps;
    TopDownPainter painter;
};

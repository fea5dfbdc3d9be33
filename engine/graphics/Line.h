#pragma once

#include "engine/graphics/Colour.h"

struct SDL_Surface;

// A straight line drawn with SDL_gfx, with the colour's alpha.
class Line
{
public:
    Line();
    virtual ~Line();

    void render(SDL_Surface* target);
    void render();

    int x1;
    int y1;
    int x2;
    int y2;
    float width; // kept for callers; lines are one pixel wide
    Colour colour;
    SDL_Surface* screen; // the display at construction; not owned
};

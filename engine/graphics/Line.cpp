/*
 * Draws a one-pixel line between two end points with SDL_gfx, blended by the colour's alpha, on a
 * given surface or on the display kept at construction.
 */
#include "engine/graphics/Line.h"

#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>

Line::Line() : x1(0), y1(0), x2(10), y2(10), width(1.0f), colour(WHITE), screen(GFX::getVideoSurface()) {}

Line::~Line() = default;

void Line::render(SDL_Surface* target)
{
    if (!target)
        return;
    lineRGBA(target, static_cast<Sint16>(x1), static_cast<Sint16>(y1), static_cast<Sint16>(x2), static_cast<Sint16>(y2),
             colour.red, colour.green, colour.blue, colour.alpha);
}

void Line::render()
{
    render(screen);
}

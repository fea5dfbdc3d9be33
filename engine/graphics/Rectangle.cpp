/*
 * Draws a box by preparing it once in its own surface and then blitting that surface at the
 * position. setRectangle paints the whole surface in a key colour, the box in the colour and, for
 * a bordered box, the inside in the key again; it then keys that colour out and sets the colour's
 * alpha on the surface. resize makes a surface in the display's current format, and only ever
 * grows it; setRectangle has to follow, since a new surface holds no drawing.
 */
#include "engine/graphics/Rectangle.h"

#include "engine/graphics/GFX.h"
#include "engine/graphics/Image.h"

#include <SDL/SDL.h>

#include <utility>

namespace
{
void fillArea(SDL_Surface* surface, const int& x, const int& y, const Uint16& w, const Uint16& h, const Colour& colour)
{
    SDL_Rect area;
    area.x = static_cast<Sint16>(x);
    area.y = static_cast<Sint16>(y);
    area.w = w;
    area.h = h;
    // The colour is mapped through the display's format, which is the format createSurface copies.
    SDL_FillRect(surface, &area, colour.getSDL_Uint32Colour(SDL_GetVideoSurface()));
}
} // namespace

Rectangle::Rectangle()
    : width(1), height(1), colour(WHITE), scale(1.0f, 1.0f), angle(0.0f), border(0), surface(nullptr),
      screen(GFX::getVideoSurface())
{
    createSurface();
}

Rectangle::Rectangle(const SDL_Rect& area) : Rectangle()
{
    // The area's position and size are taken over; the surface stays blank until setRectangle.
    position = Vector2df(area.x, area.y);
    width = area.w;
    height = area.h;
    resize();
}

Rectangle::Rectangle(const Rectangle& other)
    : width(other.width), height(other.height), colour(other.colour), position(other.position), scale(other.scale),
      angle(other.angle), border(other.border), surface(Image::copySurface(other.surface)), screen(other.screen)
{
}

Rectangle& Rectangle::operator=(const Rectangle& other)
{
    if (this != &other)
    {
        Rectangle copy(other);
        moveFrom(copy);
    }
    return *this;
}

// surface starts null, so the free in moveFrom does nothing.
Rectangle::Rectangle(Rectangle&& other) noexcept : surface(nullptr)
{
    moveFrom(other);
}

Rectangle& Rectangle::operator=(Rectangle&& other) noexcept
{
    if (this != &other)
        moveFrom(other);
    return *this;
}

Rectangle::~Rectangle()
{
    SDL_FreeSurface(surface);
}

// Frees this surface, then takes the other's and leaves the other with none; both the move members
// and copy assignment use it.
void Rectangle::moveFrom(Rectangle& other)
{
    SDL_FreeSurface(surface);
    width = other.width;
    height = other.height;
    colour = other.colour;
    position = other.position;
    scale = other.scale;
    angle = other.angle;
    border = other.border;
    surface = other.surface;
    screen = other.screen;
    other.surface = nullptr;
}

void Rectangle::createSurface()
{
    SDL_FreeSurface(surface);
    surface = nullptr;
    // The display's format, as it is when the surface is made: colours are
    // mapped with it.
    const SDL_Surface* display = SDL_GetVideoSurface();
    // With no display, or with a width or height of 0 or less, the rectangle has no surface and
    // render draws nothing.
    if (!display || width <= 0 || height <= 0)
        return;
    const SDL_PixelFormat* format = display->format;
    surface = SDL_CreateRGBSurface(0, width, height, format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask,
                                   format->Amask);
}

void Rectangle::resize()
{
    // Only a surface too small in either direction is replaced: growing from 20 x 10 to 30 x 10
    // makes a new 30 x 10 surface, while shrinking keeps the old one.
    if (!surface || surface->w < width || surface->h < height)
        createSurface();
}

Colour Rectangle::getKeyColour() const
{
    // 8 steps a 5-bit channel by one, so the key differs from the colour
    // in 16-bit modes too.
    return Colour(static_cast<unsigned char>(colour.red + 8), static_cast<unsigned char>(colour.green + 8),
                  static_cast<unsigned char>(colour.blue + 8), 255);
}

void Rectangle::setRectangle()
{
    if (!surface)
        return;
    const Colour key = getKeyColour();
    SDL_FillRect(surface, nullptr, key.getSDL_Uint32Colour(SDL_GetVideoSurface()));
    // The colour fills width x height from the corner; any part of a larger surface beyond that
    // keeps the key and is keyed out.
    fillArea(surface, 0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height), colour);
    if (border != 0)
    {
        // In 16 bits a border too wide for the box wraps the inner size
        // round, and then nothing is cut out.
        const Uint16 innerWidth = static_cast<Uint16>(width - 2 * border);
        const Uint16 innerHeight = static_cast<Uint16>(height - 2 * border);
        // Example: a 40 x 20 box with a border of 3 cuts out a 34 x 14 inside at (3, 3).
        if (innerWidth < width && innerHeight < height)
            fillArea(surface, border, border, innerWidth, innerHeight, key);
    }
    // Blending uses the colour's alpha for the whole surface, border and fill alike.
    SDL_SetAlpha(surface, SDL_SRCALPHA | SDL_RLEACCEL, colour.alpha);
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, key.getSDL_Uint32Colour(SDL_GetVideoSurface()));
}

void Rectangle::render(SDL_Surface* target)
{
    if (width <= 0 || height <= 0 || !surface || !target)
        return;
    SDL_Rect destination;
    // The position is truncated to whole pixels.
    destination.x = static_cast<Sint16>(position.x);
    destination.y = static_cast<Sint16>(position.y);
    SDL_BlitSurface(surface, nullptr, target, &destination);
}

void Rectangle::render()
{
    render(screen);
}

/*
 * Keeps a 1 x 1 surface filled with the colour and blits it at (x, y), so a single dot gets SDL's
 * surface-wide alpha blending. The surface is made in the display's depth, only when a display is
 * open; each setter refills it, and each copy makes its own.
 */
#include "engine/graphics/Pixel.h"

#include "engine/graphics/GFX.h"
#include "engine/graphics/Image.h"

#include <SDL/SDL.h>

#include <utility>

Pixel::Pixel() : colour(WHITE), x(-1), y(-1), surface(nullptr), screen(GFX::getVideoSurface())
{
    const SDL_Surface* display = SDL_GetVideoSurface();
    if (!display)
        return;
    // Masks of 0 let SDL pick its default masks for that depth.
    surface = SDL_CreateRGBSurface(0, 1, 1, display->format->BitsPerPixel, 0, 0, 0, 0);
    refill();
}

Pixel::Pixel(const Pixel& other)
    : colour(other.colour), x(other.x), y(other.y), surface(Image::copySurface(other.surface)), screen(other.screen)
{
}

// A full copy is built first and then moved in, and the move frees the old surface.
Pixel& Pixel::operator=(const Pixel& other)
{
    if (this != &other)
    {
        Pixel copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Pixel::Pixel(Pixel&& other) noexcept
    : colour(other.colour), x(other.x), y(other.y), surface(other.surface), screen(other.screen)
{
    other.surface = nullptr;
}

Pixel& Pixel::operator=(Pixel&& other) noexcept
{
    if (this != &other)
    {
        // The old surface is freed before the other's is taken over; SDL_FreeSurface accepts null.
        SDL_FreeSurface(surface);
        colour = other.colour;
        x = other.x;
        y = other.y;
        surface = other.surface;
        screen = other.screen;
        other.surface = nullptr;
    }
    return *this;
}

Pixel::~Pixel()
{
    SDL_FreeSurface(surface);
}

void Pixel::refill()
{
    GFX::setPixel(surface, 0, 0, colour);
}

void Pixel::setColour(const unsigned char& r, const unsigned char& g, const unsigned char& b)
{
    setColour(r, g, b, 255);
}

void Pixel::setColour(const Colour& newColour)
{
    colour = newColour;
    refill();
}

void Pixel::setColour(const unsigned char& r, const unsigned char& g, const unsigned char& b, const unsigned char& a)
{
    colour.setColour(r, g, b, a);
    // Only this setter changes the surface's alpha, and it passes the RLE hint along with
    // blending.
    if (surface)
        SDL_SetAlpha(surface, SDL_SRCALPHA | SDL_RLEACCEL, a);
    refill();
}

void Pixel::render(SDL_Surface* target)
{
    if (!surface || !target)
        return;
    SDL_Rect destination;
    destination.x = static_cast<Sint16>(x);
    destination.y = static_cast<Sint16>(y);
    SDL_BlitSurface(surface, nullptr, target, &destination);
}

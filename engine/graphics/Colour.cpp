/*
 * Holds an RGBA colour as four bytes, which can be filled from a table of named opaque colours,
 * from raw channels or from an SDL pixel value. It hands the colour back as an SDL_Color or as a
 * pixel value in a surface's format. A named colour is found by its enum position, so the table
 * rows must stay in enum order.
 */
#include "engine/graphics/Colour.h"

#include <SDL/SDL.h>

#include <utility>

namespace
{
// Rows follow the order of TARNIK_COLOURS, so a name's integer value is its row; adding a name
// means adding a row at the same place.
const unsigned char NAMED_CHANNELS[][3] = {
    {0, 0, 0},       {255, 0, 0},     {255, 128, 128}, {0, 255, 0},     {128, 255, 128}, {0, 0, 255},
    {128, 128, 255}, {255, 255, 0},   {128, 0, 128},   {255, 0, 255},   {0, 255, 255},   {255, 128, 0},
    {128, 64, 0},    {64, 64, 64},    {128, 128, 128}, {192, 192, 192}, {255, 255, 255},
};
// Derived from the table, so the bounds check in setColour keeps pace when rows are added.
const int NAMED_COUNT = sizeof(NAMED_CHANNELS) / sizeof(NAMED_CHANNELS[0]);
} // namespace

Colour::Colour() : red(255), green(255), blue(255), alpha(255) {}

// Starting from the default means a name past the table leaves the channels white.
Colour::Colour(const TARNIK_COLOURS& named) : Colour()
{
    setColour(named);
}

Colour::Colour(const unsigned char& r, const unsigned char& g, const unsigned char& b, const unsigned char& a)
    : red(r), green(g), blue(b), alpha(a)
{
}

void Colour::setColour(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                       const unsigned char& a)
{
    red = r;
    green = g;
    blue = b;
    alpha = a;
}

void Colour::setColour(const TARNIK_COLOURS& named)
{
    alpha = 255;
    const int index = static_cast<int>(named);
    if (index < 0 || index >= NAMED_COUNT)
        return;
    red = NAMED_CHANNELS[index][0];
    green = NAMED_CHANNELS[index][1];
    blue = NAMED_CHANNELS[index][2];
}

bool Colour::lessThan(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                      const unsigned char& a) const
{
    // For example, (10, 10, 10, 10) is less than (20, 20, 20, 20), but (10, 30, 10, 10) is not,
    // because one channel is not below.
    return red < r && green < g && blue < b && alpha < a;
}

bool Colour::isEqual(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                     const unsigned char& a) const
{
    return red == r && green == g && blue == b && alpha == a;
}

SDL_Color Colour::getSDL_Colour() const
{
    SDL_Color colour;
    colour.r = red;
    colour.g = green;
    colour.b = blue;
    colour.unused = 0;
    return colour;
}

Colour Colour::getGreyScale() const
{
    // 0.33 rather than a third: white becomes 252.
    const int sum = red + green + blue;
    // The product is truncated by the cast: pure red (255, 0, 0) sums to 255, and 84.15 becomes
    // 84.
    const unsigned char value = static_cast<unsigned char>(static_cast<float>(sum) * 0.33f);
    return Colour(value, value, value, 255);
}

void Colour::swapRG() { std::swap(red, green); }
void Colour::swapGB() { std::swap(green, blue); }
void Colour::swapRB() { std::swap(red, blue); }

void Colour::convertColour(const uint32_t& pixel, SDL_PixelFormat* format)
{
    // SDL_GetRGBA writes straight into the four channels; for a format without an alpha mask SDL
    // reports alpha as 255.
    SDL_GetRGBA(pixel, format, &red, &green, &blue, &alpha);
}

uint32_t Colour::getSDL_Uint32Colour(const SDL_Surface* surface) const
{
    // Alpha only reaches the value when the surface's format has an alpha mask; otherwise SDL
    // drops it.
    return SDL_MapRGBA(surface->format, red, green, blue, alpha);
}

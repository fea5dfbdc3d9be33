#pragma once

#include "engine/graphics/Colour.h"

struct SDL_Surface;

// One dot that can be drawn with alpha: the body of a pixel particle. A
// copy gets its own 1 x 1 surface with the same colour and alpha setting.
class Pixel
{
public:
    Pixel();
    Pixel(const Pixel& other);
    Pixel& operator=(const Pixel& other);
    Pixel(Pixel&& other) noexcept;
    Pixel& operator=(Pixel&& other) noexcept;
    ~Pixel();

    // Opaque: also resets the surface's alpha to 255.
    void setColour(const unsigned char& r, const unsigned char& g, const unsigned char& b);
    // Leaves the surface's alpha setting as it is.
    void setColour(const Colour& newColour);
    void setColour(const unsigned char& r, const unsigned char& g, const unsigned char& b, const unsigned char& a);
    void render(SDL_Surface* target);

    Colour colour;
    int x;
    int y;
    SDL_Surface* surface; // owned; null when no display was open at construction
    SDL_Surface* screen;  // the display at construction; not owned

private:
    void refill();
};

#pragma once

#include <cstdint>

struct SDL_Color;
struct SDL_PixelFormat;
struct SDL_Surface;

// Seventeen named opaque colours.
enum TARNIK_COLOURS
{
    BLACK,
    RED,
    LIGHT_RED,
    GREEN,
    LIGHT_GREEN,
    BLUE,
    LIGHT_BLUE,
    YELLOW,
    PURPLE,
    MAGENTA,
    CYAN,
    ORANGE,
    BROWN,
    DARK_GREY,
    GREY,
    LIGHT_GREY,
    WHITE
};

// An RGBA colour of four 8-bit channels; white unless told otherwise.
class Colour
{
public:
    Colour();
    Colour(const TARNIK_COLOURS& named);
    Colour(const unsigned char& r, const unsigned char& g, const unsigned char& b, const unsigned char& a = 255);

    void setColour(const unsigned char& r, const unsigned char& g, const unsigned char& b, const unsigned char& a);
    // A value outside the named colours only sets alpha to 255.
    void setColour(const TARNIK_COLOURS& named);

    // True only when every channel is strictly below the given one.
    bool lessThan(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                  const unsigned char& a) const;
    bool isEqual(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                 const unsigned char& a) const;
    bool operator==(const Colour& other) const { return isEqual(other.red, other.green, other.blue, other.alpha); }
    bool operator!=(const Colour& other) const { return !(*this == other); }

    // For SDL_ttf: the fourth byte is always 0.
    SDL_Color getSDL_Colour() const;
    Colour getGreyScale() const;
    void swapRG();
    void swapGB();
    void swapRB();
    void convertColour(const uint32_t& pixel, SDL_PixelFormat* format);
    // The pixel value in the surface's format.
    uint32_t getSDL_Uint32Colour(const SDL_Surface* surface) const;

    unsigned char red;
    unsigned char green;
    unsigned char blue;
    unsigned char alpha;
};

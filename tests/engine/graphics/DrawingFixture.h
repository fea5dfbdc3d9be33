#pragma once

#include "tests/support/TempDir.h"

#include "engine/graphics/Colour.h"
#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Shared helpers of the drawing tests: a headless video mode, pictures
// made on the fly and pixel reads.

struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An RGB surface of the given depth with SDL's default channel masks.
inline SurfacePtr makeSurface(const int& w, const int& h, const int& bitsPerPixel = 24)
{
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bitsPerPixel, 0, 0, 0, 0));
}

// A 32-bit surface with an alpha channel.
inline SurfacePtr makeAlphaSurface(const int& w, const int& h)
{
    return SurfacePtr(
        SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000));
}

inline void fillArea(SDL_Surface* surface, const int& x, const int& y, const int& w, const int& h, const Colour& colour)
{
    SDL_Rect area;
    area.x = static_cast<Sint16>(x);
    area.y = static_cast<Sint16>(y);
    area.w = static_cast<Uint16>(w);
    area.h = static_cast<Uint16>(h);
    SDL_FillRect(surface, &area, SDL_MapRGBA(surface->format, colour.red, colour.green, colour.blue, colour.alpha));
}

inline void fillAll(SDL_Surface* surface, const Colour& colour)
{
    fillArea(surface, 0, 0, surface->w, surface->h, colour);
}

inline Colour pixelAt(SDL_Surface* surface, const int& x, const int& y)
{
    GFX::lockSurface(surface);
    const Colour colour = GFX::getPixel(surface, x, y);
    GFX::unlockSurface(surface);
    return colour;
}

// Red, green and blue as seen through a surface's format, for comparing a
// drawn pixel with the colour that was meant (16-bit modes drop low bits).
inline Colour throughFormat(SDL_Surface* surface, const Colour& colour)
{
    Colour seen;
    seen.convertColour(SDL_MapRGB(surface->format, colour.red, colour.green, colour.blue), surface->format);
    return seen;
}

inline bool sameRgb(const Colour& a, const Colour& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The pixel at (x, y) of the surface shows the colour, as far as its format
// can hold it.
inline ::testing::AssertionResult shows(SDL_Surface* surface, const int& x, const int& y, const Colour& colour)
{
    const Colour seen = pixelAt(surface, x, y);
    if (sameRgb(seen, throughFormat(surface, colour)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is (" << int(seen.red) << ","
                                         << int(seen.green) << "," << int(seen.blue) << "), meant (" << int(colour.red)
                                         << "," << int(colour.green) << "," << int(colour.blue) << ")";
}

// Same size and same pixel values everywhere.
inline bool samePixels(SDL_Surface* a, SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (!sameRgb(pixelAt(a, x, y), pixelAt(b, x, y)))
                return false;
    return true;
}

// Counts the pixels that differ from the colour.
inline int countOtherThan(SDL_Surface* surface, const Colour& colour)
{
    const Colour expected = throughFormat(surface, colour);
    int count = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (!sameRgb(pixelAt(surface, x, y), expected))
                ++count;
    return count;
}

// Same pixels, and something was drawn at all: two blank drawings would
// match whatever the code under test did.
inline ::testing::AssertionResult sameDrawing(SDL_Surface* actual, SDL_Surface* wanted)
{
    if (countOtherThan(wanted, Colour(BLACK)) == 0)
        return ::testing::AssertionFailure() << "the expected drawing is blank";
    if (!samePixels(actual, wanted))
        return ::testing::AssertionFailure() << "the drawings differ";
    return ::testing::AssertionSuccess();
}

inline std::string saveBmp(SDL_Surface* surface, const std::string& path)
{
    SDL_SaveBMP(surface, path.c_str());
    return path;
}

// An uncompressed 32-bit TGA with an alpha channel, top row first; SDL_image
// reads it by its extension. Pixels are given row by row.
inline std::string saveTga(const std::vector<Colour>& pixels, const int& w, const int& h, const std::string& path)
{
    unsigned char header[18] = {};
    header[2] = 2; // uncompressed true colour
    header[12] = static_cast<unsigned char>(w & 0xFF);
    header[13] = static_cast<unsigned char>(w >> 8);
    header[14] = static_cast<unsigned char>(h & 0xFF);
    header[15] = static_cast<unsigned char>(h >> 8);
    header[16] = 32;
    header[17] = 0x28; // 8 alpha bits, origin at the top left
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return path;
    std::fwrite(header, 1, sizeof(header), file);
    for (const Colour& c : pixels)
    {
        const unsigned char bgra[4] = {c.blue, c.green, c.red, c.alpha};
        std::fwrite(bgra, 1, 4, file);
    }
    std::fclose(file);
    return path;
}

// Opens a 320x240 mode of the wanted depth on the dummy video driver.
class VideoModeFixture : public ::testing::Test
{
protected:
    void openMode(const int& bitsPerPixel)
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        GFX::setResolution(320, 240);
        GFX::setBPP(bitsPerPixel);
        ASSERT_EQ(GFX::resetScreen(), 0) << SDL_GetError();
        ASSERT_EQ(GFX::getVideoSurface()->format->BitsPerPixel, bitsPerPixel);
        screen = GFX::getVideoSurface();
    }
    void SetUp() override { openMode(32); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    SDL_Surface* screen = nullptr;
    TempDir files;
};

// The same, once per depth where pixel formats matter.
class DepthFixture : public VideoModeFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override { openMode(GetParam()); }
};

inline std::string depthName(const ::testing::TestParamInfo<int>& info)
{
    return std::to_string(info.param) + "bpp";
}

/*
 * Keeps the requested screen settings and the single display surface in file-scope state and opens
 * the video mode with resetScreen. Settings made before resetScreen take effect there, and
 * resetScreen writes the size it actually got back into the requested width and height. The pixel
 * helpers map colours with SDL_GetVideoSurface's format, so they need an open video mode.
 * Overloads without a surface argument work on the stored screen.
 */
#include "engine/graphics/GFX.h"

#include "engine/core/ErrorHandler.h"
#include "engine/platform/Sdl12Compat.h"
#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <iostream>

namespace GFX
{
namespace
{
// Requested until resetScreen succeeds; from then on this holds the opened size.
unsigned requestedWidth = 320;
unsigned requestedHeight = 240;
// 0 is not an honoured depth, so by default the first resetScreen uses the desktop's depth.
int requestedBPP = 0;
bool fullscreen = false;
bool wholePixels = true;
Colour clearColour(BLACK);
SDL_Surface* screen = nullptr; // SDL's display surface; never freed here

// Percent of the desktop's width and height a scaled window may take.
const int COMFORTABLE_PERCENT = 85;

bool honouredDepth(const int& bitsPerPixel)
{
    return bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 32;
}

void fillPixel(SDL_Surface* surface, const int& x, const int& y, const Colour& colour)
{
    if (!surface)
        return;
    SDL_Rect dot;
    dot.x = static_cast<Sint16>(x);
    dot.y = static_cast<Sint16>(y);
    dot.w = 1;
    dot.h = 1;
    // SDL_FillRect clips the 1 x 1 rectangle to the surface's clip rectangle, so a point outside
    // it draws nothing.
    SDL_FillRect(surface, &dot, colour.getSDL_Uint32Colour(SDL_GetVideoSurface()));
}

bool insideFrame(const int& column, const int& row, const int& x1, const int& y1, const int& x2, const int& y2,
                 const int& thickness)
{
    // -1 selects the whole rectangle rather than a frame.
    if (thickness == -1)
        return true;
    // The interior is strict on every side: with x1 0, x2 10 and thickness 2, columns 3 to 7 are
    // inner, so columns 0 to 2 and 8 to 9 are drawn.
    const bool inner = x1 + thickness < column && column < x2 - thickness && y1 + thickness < row &&
                       row < y2 - thickness;
    return !inner;
}
} // namespace

void setResolution(const unsigned& width, const unsigned& height)
{
    requestedWidth = width;
    requestedHeight = height;
}

void setResolution()
{
    setResolution(0, 0);
}

int getXResolution()
{
    return static_cast<int>(requestedWidth);
}

int getYResolution()
{
    return static_cast<int>(requestedHeight);
}

void setBPP(const int& bitsPerPixel)
{
    requestedBPP = bitsPerPixel;
}

void setFullscreen(const bool& on)
{
    fullscreen = on;
}

bool getFullscreen()
{
    return fullscreen;
}

void setWholePixels(const bool& whole)
{
    wholePixels = whole;
    // Without an open screen the choice is stored and applied by the next resetScreen.
    if (screen)
        Sdl12Compat::scaleByWholeFactors(wholePixels);
}

bool getWholePixels()
{
    return wholePixels;
}

int resetScreen()
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info)
        return TARNIK_SDL_VIDEO_QUERY_FAILED;
    // Any other depth, including the default 0, is replaced by the desktop's depth.
    if (!honouredDepth(requestedBPP))
        requestedBPP = info->vfmt->BitsPerPixel;
    Sdl12Compat::chooseWindowScaling(comfortableScale(info->current_w, info->current_h,
                                                      static_cast<int>(requestedWidth),
                                                      static_cast<int>(requestedHeight)));

    const int width = static_cast<int>(requestedWidth);
    const int height = static_cast<int>(requestedHeight);
    // Full screen is reached from a window, as F11 reaches it: a screen
    // opened full has no window size to come back to, and would return
    // unscaled. Where the switch fails, the mode is opened full at once.
    screen = SDL_SetVideoMode(width, height, requestedBPP, 0);
    // The toggle is tried only when full screen is asked for; a window stays as opened otherwise.
    if (screen && fullscreen && !SDL_WM_ToggleFullScreen(screen))
        screen = SDL_SetVideoMode(width, height, requestedBPP, SDL_FULLSCREEN);
    if (!screen)
        return TARNIK_SDL_SETVIDEOMODE_FAILED;
    Sdl12Compat::scaleByWholeFactors(wholePixels);
    // Write the opened size back so getXResolution and getYResolution report it, also after a 0 x
    // 0 request.
    requestedWidth = static_cast<unsigned>(screen->w);
    requestedHeight = static_cast<unsigned>(screen->h);
    return TARNIK_OK;
}

int toggleFullscreen()
{
    if (!screen || !SDL_WM_ToggleFullScreen(screen))
        return TARNIK_ERROR;
    // Read back from the surface's flags, so the stored setting matches the mode that SDL reached.
    fullscreen = (screen->flags & SDL_FULLSCREEN) != 0;
    Sdl12Compat::scaleByWholeFactors(wholePixels);
    return TARNIK_OK;
}

int comfortableScale(const int& desktopWidth, const int& desktopHeight, const int& width, const int& height)
{
    if (desktopWidth <= 0 || desktopHeight <= 0 || width <= 0 || height <= 0)
        return 1;
    // Computed in long long so desktop size times 85 cannot overflow; desktop 1920 x 1080 and
    // screen 320 x 240 give 163200 / 32000 = 5 across and 91800 / 24000 = 3 down, so the scale is
    // 3.
    const long long across = static_cast<long long>(desktopWidth) * COMFORTABLE_PERCENT / (100LL * width);
    const long long down = static_cast<long long>(desktopHeight) * COMFORTABLE_PERCENT / (100LL * height);
    return static_cast<int>(std::max(1LL, std::min(across, down)));
}

SDL_Surface* getVideoSurface()
{
    return screen;
}

void showCursor(const bool& show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void setClearColour(const Colour& colour)
{
    clearColour = colour;
}

Colour getClearColour()
{
    return clearColour;
}

void clearScreen(SDL_Surface* surface)
{
    if (surface)
        SDL_FillRect(surface, nullptr, clearColour.getSDL_Uint32Colour(SDL_GetVideoSurface()));
}

void clearScreen()
{
    clearScreen(screen);
}

void lockSurface(SDL_Surface* surface)
{
    // Locks only when SDL_MUSTLOCK says so; every lock must be matched by an unlockSurface on the
    // same surface.
    if (surface && SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
}

void lockSurface()
{
    lockSurface(screen);
}

void unlockSurface(SDL_Surface* surface)
{
    if (surface && SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

void unlockSurface()
{
    unlockSurface(screen);
}

Colour getPixel(SDL_Surface* surface, const int& x, const int& y)
{
    // Magenta marks a missing surface or, below, a pixel size that cannot be read.
    if (!surface)
        return Colour(MAGENTA);
    Colour colour(WHITE);
    const int bytes = surface->format->BytesPerPixel;
    // Offset is rows by pitch plus columns by pixel size: x 3 on a 4-byte surface is 12 bytes into
    // its row.
    const Uint8* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    Uint32 value = 0;
    switch (bytes)
    {
    case 1: value = *pixel; break;
    case 2: value = *reinterpret_cast<const Uint16*>(pixel); break;
    // Three-byte pixels are assembled from their bytes, least significant first, as they cannot be
    // read as one integer.
    case 3: value = pixel[0] | pixel[1] << 8 | pixel[2] << 16; break;
    case 4: value = *reinterpret_cast<const Uint32*>(pixel); break;
    default: return Colour(MAGENTA);
    }
    colour.convertColour(value, surface->format);
    return colour;
}

Colour getPixel(const int& x, const int& y)
{
    return getPixel(screen, x, y);
}

void setPixel(SDL_Surface* surface, const int& x, const int& y, Colour colour)
{
    fillPixel(surface, x, y, colour);
}

void setPixel(const int& x, const int& y, Colour colour)
{
    fillPixel(screen, x, y, colour);
}

SDL_Surface* cropSurface(SDL_Surface* source, SDL_Rect* area)
{
    if (!source || !area)
        return nullptr;
    // Zero masks leave the channel layout to SDL's defaults for the source's depth.
    SDL_Surface* cropped =
        SDL_CreateRGBSurface(source->flags, area->w, area->h, source->format->BitsPerPixel, 0, 0, 0, 0);
    if (!cropped)
        return nullptr;
    lockSurface(cropped);
    // The key colour is taken from (0, 0) of the new surface, read before anything is drawn into
    // it.
    const Colour key = getPixel(cropped, 0, 0);
    unlockSurface(cropped);
    SDL_SetColorKey(cropped, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(cropped->format, key.red, key.green, key.blue));
    // The area is drawn at the new surface's origin after the key is set.
    SDL_BlitSurface(source, area, cropped, nullptr);
    return cropped;
}

void renderStatic(SDL_Surface* surface, const int& x1, const int& y1, const int& x2, const int& y2,
                  const int& step, const int& thickness)
{
    // Built once, on the first call.
    static const Colour shades[3] = {Colour(BLACK), Colour(64, 64, 64, 255), Colour(128, 128, 128, 255)};
    Random::setLimits(0, 2);
    // A step of 0 or less would never move the loops below, so nothing is drawn.
    if (step <= 0)
        return;
    // Walks down from the anchor: x1 0, x2 10, step 3 visits columns 9, 6, 3 and 0.
    for (int column = x2 - 1; column >= x1 - 1; column -= step)
        for (int row = y2 - 1; row >= y1 - 1; row -= step)
            if (insideFrame(column, row, x1, y1, x2, y2, thickness))
                fillPixel(surface, column, row, shades[Random::nextInt(*Random::scenery(), 0, 2)]);
}

void renderStatic(const int& x1, const int& y1, const int& x2, const int& y2, const int& step,
                  const int& thickness)
{
    renderStatic(screen, x1, y1, x2, y2, step, thickness);
}

void borderColouring(SDL_Surface* surface, const int& x1, const int& y1, const int& x2, const int& y2,
                     const int& thickness, Colour colour)
{
    for (int column = x2 - 1; column >= x1; --column)
        for (int row = y2 - 1; row >= y1; --row)
        {
            if (!insideFrame(column, row, x1, y1, x2, y2, thickness))
                continue;
            // Each pixel's colour follows from the one drawn before it, so
            // the pattern drifts diagonally across the frame.
            const unsigned char drift = static_cast<unsigned char>((row & 0xFF) - (column & 0xFF));
            // The channels are read before setColour overwrites all four of them.
            const unsigned char r = colour.red, g = colour.green, b = colour.blue;
            // Sums wrap modulo 256: at row 5, column 9 the drift is 5 - 9 = -4, cast to 252, and
            // adding 252 takes 4 off red and green.
            colour.setColour(static_cast<unsigned char>(r + drift), static_cast<unsigned char>(g + drift),
                             static_cast<unsigned char>(r + b - g), 255);
            fillPixel(surface, column, row, colour);
        }
}

void borderColouring(const int& x1, const int& y1, const int& x2, const int& y2, const int& thickness,
                     Colour colour)
{
    borderColouring(screen, x1, y1, x2, y2, thickness, colour);
}

void forceBlit()
{
    if (screen)
        SDL_Flip(screen);
}

void showVideoInfo()
{
    if (!screen)
        return;
    std::cout << "Screen Info\n"
              << screen->w << "x" << screen->h << " " << static_cast<int>(screen->format->BitsPerPixel) << "BPP\n";
}
} // namespace GFX

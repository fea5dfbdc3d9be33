#pragma once

#include "engine/graphics/Colour.h"

struct SDL_Surface;
struct SDL_Rect;

// Screen services: the one display surface, clearing, single pixels, and
// the static and drifting-border effects. Colours are mapped with the
// display's pixel format whatever surface is drawn on.
namespace GFX
{
void setResolution(const unsigned& width, const unsigned& height);
// 0 x 0: the next resetScreen asks for the display's own size.
void setResolution();
int getXResolution();
int getYResolution();
void setBPP(const int& bitsPerPixel);
void setFullscreen(const bool& fullscreen);
bool getFullscreen();
// Whether the screen is scaled by whole factors only, every game pixel a
// square of whole screen pixels, the picture centred with black around it
// (the start value); or by the largest factor that keeps its shape, which
// fills more of a full screen with pixels of uneven sizes. Applies to the
// open screen at once, and to every later mode.
void setWholePixels(const bool& whole);
bool getWholePixels();
// Opens the video mode; 0, 15 (no video information) or 16 (no mode). The
// SDL 1.2 layer first learns the comfortableScale of the desktop, by which
// it scales the window (Sdl12Compat::chooseWindowScaling).
int resetScreen();
// Switches the open screen between its window and the desktop-filling full
// screen that setFullscreen(true) gives, keeping the screen surface that
// every drawable holds; the window gets its size back on the way out. 0,
// or -1 (nothing changes) without a screen or when SDL cannot switch.
int toggleFullscreen();
// The largest whole factor by which a width x height screen fits into
// 85% of the desktop's width and height, leaving room for panels and the
// title bar; at least 1, also when a size is unknown (0).
int comfortableScale(const int& desktopWidth, const int& desktopHeight, const int& width, const int& height);
SDL_Surface* getVideoSurface();
void showCursor(const bool& show);

void setClearColour(const Colour& colour);
Colour getClearColour();
void clearScreen(SDL_Surface* surface);
void clearScreen();

void lockSurface(SDL_Surface* surface);
void lockSurface();
void unlockSurface(SDL_Surface* surface);
void unlockSurface();

// No bounds check: the caller keeps (x, y) inside a locked surface.
Colour getPixel(SDL_Surface* surface, const int& x, const int& y);
Colour getPixel(const int& x, const int& y);
void setPixel(SDL_Surface* surface, const int& x, const int& y, Colour colour);
void setPixel(const int& x, const int& y, Colour colour);

// A new colour-keyed surface holding the area; the caller frees it.
SDL_Surface* cropSurface(SDL_Surface* source, SDL_Rect* area);

// Grey dots on a grid anchored at (x2 - 1, y2 - 1); x2 and y2 are
// exclusive. A thickness other than -1 draws only a frame that wide.
void renderStatic(SDL_Surface* surface, const int& x1, const int& y1, const int& x2, const int& y2,
                  const int& step, const int& thickness);
void renderStatic(const int& x1, const int& y1, const int& x2, const int& y2, const int& step,
                  const int& thickness);
// Fills the rectangle, or a frame of it, with a colour that drifts from
// pixel to pixel.
void borderColouring(SDL_Surface* surface, const int& x1, const int& y1, const int& x2, const int& y2,
                     const int& thickness, Colour colour);
void borderColouring(const int& x1, const int& y1, const int& x2, const int& y2, const int& thickness,
                     Colour colour);

// Presents the finished frame.
void forceBlit();
void showVideoInfo();
} // namespace GFX

#pragma once

#include "engine/graphics/Colour.h"
#include "engine/graphics/Rectangle.h"

class Image;
struct SDL_Surface;

// A rectangle laid over an image that reads its pixels: black pixels are
// the solid ones. Points outside the image read as its transparent colour.
class HitRegion
{
public:
    HitRegion();
    virtual ~HitRegion();

    void setRegion(const int& newX, const int& newY, const int& newWidth, const int& newHeight);
    // Draws the red outline.
    void render(SDL_Surface* target);

    Colour getCentreColour(const Image& image) const;
    Colour getColour(const Image& image, const int& px, const int& py) const;
    // True when a point of the region, moved back by (px, py), is black.
    bool hitTest(const Image& image, const int& px, const int& py) const;

    int x;
    int y;
    int width;
    int height;
    Rectangle outline;
};

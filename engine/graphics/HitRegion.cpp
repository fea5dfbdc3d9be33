/*
 * Rectangle within an image, outlined by a one-pixel red frame, used to sample the image's colours
 * inside it. setRegion keeps the outline in step with the rectangle. Colour queries read surface 0
 * of the image at coordinates relative to the region's corner and fall back to the image's
 * transparent colour outside it. hitTest searches for opaque black in the image.
 */
#include "engine/graphics/HitRegion.h"

#include "engine/graphics/GFX.h"
#include "engine/graphics/Image.h"

#include <SDL/SDL.h>

#include <algorithm>

namespace
{
// Surface 0 of the image at (px, py) with alpha 255, or the transparent
// colour for a point outside the image.
Colour imageColourAt(const Image& image, const int& px, const int& py)
{
    // The bounds are checked here because GFX::getPixel does not check them.
    if (image.surfaces.empty() || px < 0 || py < 0 || px >= image.getWidth() || py >= image.getHeight())
        return image.transparentColour;
    SDL_Surface* surface = image.surfaces[0].first;
    GFX::lockSurface(surface);
    Colour colour = GFX::getPixel(surface, px, py);
    GFX::unlockSurface(surface);
    // Alpha is forced to 255, so comparisons with (0, 0, 0, 255) depend only on the colour.
    colour.alpha = 255;
    return colour;
}
} // namespace

HitRegion::HitRegion() : x(0), y(0), width(0), height(0)
{
    outline.colour = Colour(RED);
    outline.border = 1;
}

HitRegion::~HitRegion() = default;

void HitRegion::setRegion(const int& newX, const int& newY, const int& newWidth, const int& newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    outline.position = Vector2df(static_cast<float>(x), static_cast<float>(y));
    outline.width = width;
    outline.height = height;
    outline.resize();
    outline.setRectangle();
}

void HitRegion::render(SDL_Surface* target)
{
    outline.render(target);
}

Colour HitRegion::getCentreColour(const Image& image) const
{
    // Integer halves: x 10 and width 5 sample column 12.
    return imageColourAt(image, x + width / 2, y + height / 2);
}

Colour HitRegion::getColour(const Image& image, const int& px, const int& py) const
{
    // Offsets are clamped to the last column and row only: with width 8, px 20 reads column x + 7.
    return imageColourAt(image, x + std::min(px, width - 1), y + std::min(py, height - 1));
}

bool HitRegion::hitTest(const Image& image, const int& px, const int& py) const
{
    // Scans a (width + 1) by (height + 1) box from (x - px, y - py), both ends inclusive; a point
    // outside the image counts only if the transparent colour equals (0, 0, 0, 255).
    for (int i = x - px; i <= x - px + width; ++i)
        for (int j = y - py; j <= y - py + height; ++j)
            if (imageColourAt(image, i, j).isEqual(0, 0, 0, 255))
                return true;
    return false;
}

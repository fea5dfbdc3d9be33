/*
 * Draws frame 0 of its Image at its position, truncated to whole pixels, on a given surface or on
 * the display kept at construction.
 */
#include "engine/graphics/Sprite.h"

#include "engine/graphics/GFX.h"

Sprite::Sprite() : Sprite(0, 0) {}

Sprite::Sprite(const int& x, const int& y)
    : position(static_cast<float>(x), static_cast<float>(y)), screen(GFX::getVideoSurface())
{
}

int Sprite::loadSprite(const std::string& path)
{
    return image.loadImage(path);
}

void Sprite::render(SDL_Surface* target)
{
    image.renderImage(0, target, static_cast<int>(position.x), static_cast<int>(position.y));
}

void Sprite::render()
{
    render(screen);
}

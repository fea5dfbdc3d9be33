/*
 * Keeps a private copy of a surface in the display's flags and depth, sized on the first update,
 * and blits it back on render.
 */
#include "engine/graphics/BackBuffer.h"

#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>

BackBuffer::BackBuffer() : buffer(nullptr), screen(GFX::getVideoSurface()) {}

BackBuffer::BackBuffer(BackBuffer&& other) noexcept : buffer(other.buffer), screen(other.screen)
{
    // Nulling the other's pointer leaves it nothing to free, so the surface is freed exactly once.
    other.buffer = nullptr;
}

BackBuffer& BackBuffer::operator=(BackBuffer&& other) noexcept
{
    if (this != &other)
    {
        // The surface held before is freed before the other's is taken over.
        SDL_FreeSurface(buffer);
        buffer = other.buffer;
        screen = other.screen;
        other.buffer = nullptr;
    }
    return *this;
}

BackBuffer::~BackBuffer()
{
    SDL_FreeSurface(buffer);
}

void BackBuffer::update(SDL_Surface* source)
{
    if (!source)
        return;
    const SDL_Surface* display = SDL_GetVideoSurface();
    // The buffer is made only once, so later sources keep the first size; with no video surface
    // nothing is copied.
    if (!buffer && display)
        buffer = SDL_CreateRGBSurface(display->flags, source->w, source->h, display->format->BitsPerPixel, 0, 0, 0, 0);
    if (buffer)
        SDL_BlitSurface(source, nullptr, buffer, nullptr);
}

void BackBuffer::render(SDL_Surface* target)
{
    if (buffer && target)
        SDL_BlitSurface(buffer, nullptr, target, nullptr);
}

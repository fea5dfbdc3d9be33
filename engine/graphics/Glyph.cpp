/*
 * Pre-renders a single character into its Image with SDL_ttf and draws it at the cursor of its
 * owning text. refresh needs a position, a font, a printable character and a non-zero point size;
 * otherwise the previous image is kept. render reads the pointed-to position at draw time, so
 * moving the text's cursor moves the glyph.
 */
#include "engine/graphics/Glyph.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cctype>

Glyph::Glyph()
    : character(0), pointSize(0), foreground(WHITE), background(WHITE), font(nullptr), renderMode(0), position(nullptr)
{
}

void Glyph::refresh()
{
    // Returning here leaves any earlier rendering in place.
    if (!position || !std::isprint(character) || pointSize == 0 || !font)
        return;
    image.clear();
    // SDL_ttf takes a C string, so the character is terminated by a zero byte.
    const char text[2] = {static_cast<char>(character), '\0'};
    SDL_Surface* rendered = nullptr;
    switch (renderMode)
    {
    case 0: rendered = TTF_RenderText_Solid(font, text, foreground.getSDL_Colour()); break;
    case 1: rendered = TTF_RenderText_Shaded(font, text, foreground.getSDL_Colour(), background.getSDL_Colour()); break;
    default: rendered = TTF_RenderText_Blended(font, text, foreground.getSDL_Colour()); break;
    }
    if (rendered)
        image.surfaces.emplace_back(rendered, false);
}

void Glyph::render(SDL_Surface* target)
{
    if (position)
        image.renderImage(0, target, position->x, position->y);
}

int Glyph::getWidth() const
{
    return image.getWidth();
}

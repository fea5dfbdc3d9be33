#pragma once

#include "engine/graphics/Colour.h"
#include "engine/graphics/Image.h"
#include "engine/util/Vector2di.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

// One character pre-rendered in one size, colour pair and render mode: an
// entry of a text's glyph cache.
class Glyph
{
public:
    Glyph();

    // Renders the character again with the font (0 solid, 1 shaded, any
    // other mode blended). When SDL_ttf gives no surface the glyph is left
    // empty: it draws nothing and is 0 wide.
    void refresh();
    // Draws the glyph at the position it points to.
    void render(SDL_Surface* target);
    int getWidth() const;

    Image image;
    unsigned char character;
    int pointSize;
    Colour foreground;
    Colour background;
    TTF_Font* font; // the owning text's font; not owned
    int renderMode;
    Vector2di* position; // the owning text's cursor; not owned
};

#pragma once

#include "engine/graphics/Colour.h"
#include "engine/util/Vector2df.h"

struct SDL_Rect;
struct SDL_Surface;

// A filled or outlined box drawn with its colour's alpha. The owner sets
// the fields, then calls resize() and setRectangle(). A copy gets its own
// surface.
class Rectangle
{
public:
    Rectangle();
    explicit Rectangle(const SDL_Rect& area);
    Rectangle(const Rectangle& other);
    Rectangle& operator=(const Rectangle& other);
    Rectangle(Rectangle&& other) noexcept;
    Rectangle& operator=(Rectangle&& other) noexcept;
    virtual ~Rectangle();

    virtual void render(SDL_Surface* target);
    virtual void render();

    // Draws the box into its surface: the border (or the whole box) in the
    // colour, the rest in a key colour 8 above it in every channel.
    void setRectangle();
    // Grows the surface to width x height; a larger one is kept.
    void resize();
    // The colour that is keyed out around and inside the box.
    Colour getKeyColour() const;

    int width;
    int height;
    Colour colour;
    Vector2df position;
    Vector2df scale;      // kept for callers; not used when drawing
    float angle;          // kept for callers; not used when drawing
    int border;           // 0 fills the box
    SDL_Surface* surface; // owned; null when no display was open
    SDL_Surface* screen;  // the display at construction; not owned

private:
    void createSurface();
    void moveFrom(Rectangle& other);
};

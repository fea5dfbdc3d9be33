#pragma once

#include "engine/graphics/Image.h"
#include "engine/util/Vector2df.h"

#include <string>

struct SDL_Surface;

// One still picture at a position.
class Sprite
{
public:
    Sprite();
    Sprite(const int& x, const int& y);

    // Keyed from its top-left pixel and converted to the display's format.
    int loadSprite(const std::string& path);
    void setPosition(const float& x, const float& y) { position = Vector2df(x, y); }
    void render(SDL_Surface* target);
    void render();

    Image image;
    Vector2df position;
    SDL_Surface* screen; // the display at construction; not owned
};

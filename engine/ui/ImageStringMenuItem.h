#pragma once

#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/StringMenuItem.h"

// A picture with a line of text on it; the text starts at the picture's
// corner unless centred.
class ImageStringMenuItem : public MenuItem
{
public:
    ImageStringMenuItem();

    void update() override;
    void render() override;
    void render(SDL_Surface* surface) override;
    // The larger width and the larger height of the two parts.
    Vector2di getDimensions() override;
    void setPosition(const Vector2df& point) override;
    void init() override;

    // Centres the text on the picture, moved right by offset.
    void centreText(const int& offset);
    // Puts the text at the picture's top-left corner moved right by indent,
    // where the menu placed it, so that its marks clear the picture's rim.
    void indentText(const int& indent);

    StringMenuItem textPart;
    ImageMenuItem imagePart;
};

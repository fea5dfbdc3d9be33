#pragma once

#include "engine/ui/AnimationMenuItem.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/StringMenuItem.h"

#include <string>

// An animated button with a line of text on it; the text starts at the
// button's corner unless centred.
class AnimationStringMenuItem : public MenuItem
{
public:
    AnimationStringMenuItem();

    void update() override;
    // Draws onto the screen the frames were made with.
    void render() override;
    void render(SDL_Surface* surface) override;
    // The larger width and the larger height of the two parts.
    Vector2di getDimensions() override;
    void setPosition(const Vector2df& point) override;
    void init() override;

    // Centres the text on the button, moved right by offset.
    void centreText(const int& offset);
    // Puts the text at the button's top-left corner moved right by indent,
    // where the menu placed it, so that its marks clear the button's rim.
    void indentText(const int& indent);
    int loadFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles);
    int loadFrame(const std::string& fileName);
    int loadSelectionFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles);
    int loadSelectionFrame(const std::string& fileName);
    void setUseHardware(const bool& use);

    AnimationMenuItem animationPart;
    StringMenuItem textPart;
};

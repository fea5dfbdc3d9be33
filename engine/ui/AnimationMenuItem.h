#pragma once

#include "engine/graphics/AnimatedSprite.h"
#include "engine/ui/MenuItem.h"

#include <memory>
#include <string>

// An animated picture at 15 frames a second; selected, it shows its
// selection frames instead (30 a second), or nothing when it has none.
class AnimationMenuItem : public MenuItem
{
public:
    AnimationMenuItem();

    // Both frame sets advance every frame, selected or not.
    void update() override;
    // Draws onto the screen the frames were made with.
    void render() override;
    void render(SDL_Surface* surface) override;
    // The size of the normal frames.
    Vector2di getDimensions() override;
    void init() override;

    int loadFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles);
    int loadFrame(const std::string& fileName);
    // Make the selection frames on first use, then load into them.
    int loadSelectionFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles);
    int loadSelectionFrame(const std::string& fileName);
    void setUseHardware(const bool& use);

    AnimatedSprite frames;
    std::unique_ptr<AnimatedSprite> selectionFrames; // owned; made on first load

private:
    AnimatedSprite& selectionSprite();
};

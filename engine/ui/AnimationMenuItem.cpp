/*
 * A menu item that draws one of two AnimatedSprites: its normal frames or, when selected, the
 * selection frames that selectionSprite makes on first load. update places both sprites at the
 * item's corner and advances them, and render then picks one.
 */
#include "engine/ui/AnimationMenuItem.h"

AnimationMenuItem::AnimationMenuItem()
{
    init();
}

void AnimationMenuItem::init()
{
    initCommon(ANIMATION_ITEM);
    frames.setFrameRate(TIMER_15FPS);
    frames.setLooping(-1);
    // Running init again drops any selection frames loaded before.
    selectionFrames.reset();
}

int AnimationMenuItem::loadFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles)
{
    return frames.loadFrames(fileName, xTiles, yTiles);
}

int AnimationMenuItem::loadFrame(const std::string& fileName)
{
    return frames.loadFrame(fileName);
}

AnimatedSprite& AnimationMenuItem::selectionSprite()
{
    if (!selectionFrames)
        selectionFrames = std::make_unique<AnimatedSprite>();
    return *selectionFrames;
}

int AnimationMenuItem::loadSelectionFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles)
{
    return selectionSprite().loadFrames(fileName, xTiles, yTiles);
}

int AnimationMenuItem::loadSelectionFrame(const std::string& fileName)
{
    return selectionSprite().loadFrame(fileName);
}

void AnimationMenuItem::setUseHardware(const bool& use)
{
    // Passing false converts nothing back, and selection frames made after this call are not
    // converted.
    if (!use)
        return;
    frames.image.convertToHW();
    if (selectionFrames)
        selectionFrames->image.convertToHW();
}

void AnimationMenuItem::update()
{
    // Both sprites share one corner, shifted right by horizontalOffset.
    const Vector2df corner(position.x + static_cast<float>(horizontalOffset), position.y);
    frames.setPosition(corner);
    frames.update();
    if (!selectionFrames)
        return;
    selectionFrames->setPosition(corner);
    selectionFrames->update();
}

void AnimationMenuItem::render(SDL_Surface* surface)
{
    // When the item is selected and has no selection frames, nothing is drawn.
    if (!isSelected)
        frames.render(surface);
    else if (selectionFrames)
        selectionFrames->render(surface);
}

void AnimationMenuItem::render()
{
    render(frames.screen);
}

Vector2di AnimationMenuItem::getDimensions()
{
    return Vector2di(frames.image.getWidth(), frames.image.getHeight());
}

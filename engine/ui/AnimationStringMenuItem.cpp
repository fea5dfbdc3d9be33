/*
 * Combines an animation and a text line into one entry that passes its position, selection flag
 * and drawing on to both parts. The animation is drawn first so that the text lands on top of it.
 * The entry's size is the larger of the two parts' sizes. Frame loads and the hardware setting go
 * only to the animation part.
 */
#include "engine/ui/AnimationStringMenuItem.h"

AnimationStringMenuItem::AnimationStringMenuItem()
{
    init();
}

void AnimationStringMenuItem::init()
{
    initCommon(ANIMATION_STRING_ITEM);
    animationPart.init();
    textPart.init();
    // initCommon has just set horizontalOffset to 0, so both parts start with offset 0.
    animationPart.horizontalOffset = horizontalOffset;
    textPart.horizontalOffset = horizontalOffset;
}

void AnimationStringMenuItem::setPosition(const Vector2df& point)
{
    position = point;
    animationPart.setPosition(point);
    textPart.setPosition(point);
}

void AnimationStringMenuItem::update()
{
    animationPart.isSelected = isSelected;
    animationPart.update();
    // Only the flag is copied to the text part, since StringMenuItem::update does nothing.
    textPart.isSelected = isSelected;
}

void AnimationStringMenuItem::render(SDL_Surface* surface)
{
    animationPart.render(surface);
    textPart.render(surface);
}

void AnimationStringMenuItem::render()
{
    // The text is drawn onto the same surface as the animation frames.
    render(animationPart.frames.screen);
}

Vector2di AnimationStringMenuItem::getDimensions()
{
    dimensions = largerOf(animationPart.getDimensions(), textPart.getDimensions());
    return dimensions;
}

void AnimationStringMenuItem::indentText(const int& indent)
{
    // The text is placed relative to the entry's current position, so this must follow
    // setPosition; a later setPosition puts the text back at the corner.
    textPart.setPosition(Vector2df(position.x + static_cast<float>(indent), position.y));
}

void AnimationStringMenuItem::centreText(const int& offset)
{
    // Example: a 100 x 40 button, 60 x 20 text and offset 5 put the text 25 right and 10 down from
    // the corner.
    textPart.setPosition(centredIn(position, animationPart.getDimensions(), textPart.getDimensions(), offset));
}

int AnimationStringMenuItem::loadFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles)
{
    return animationPart.loadFrames(fileName, xTiles, yTiles);
}

int AnimationStringMenuItem::loadFrame(const std::string& fileName)
{
    return animationPart.loadFrame(fileName);
}

int AnimationStringMenuItem::loadSelectionFrames(const std::string& fileName, const unsigned& xTiles,
                                                 const unsigned& yTiles)
{
    return animationPart.loadSelectionFrames(fileName, xTiles, yTiles);
}

int AnimationStringMenuItem::loadSelectionFrame(const std::string& fileName)
{
    return animationPart.loadSelectionFrame(fileName);
}

void AnimationStringMenuItem::setUseHardware(const bool& use)
{
    animationPart.setUseHardware(use);
}

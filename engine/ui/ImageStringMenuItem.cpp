/*
 * Combines a picture and a text line into one entry. It passes its position and selection flag to
 * both parts and draws the picture under the text. Its size is the larger of the two. Unlike the
 * animation version, the no-argument render lets each part pick its own target.
 */
#include "engine/ui/ImageStringMenuItem.h"

ImageStringMenuItem::ImageStringMenuItem()
{
    init();
}

void ImageStringMenuItem::init()
{
    initCommon(IMAGE_STRING_ITEM);
    // Resets both parts to their defaults, which also clears any selection picture the image part
    // had.
    textPart.init();
    imagePart.init();
}

void ImageStringMenuItem::setPosition(const Vector2df& point)
{
    position = point;
    textPart.setPosition(point);
    imagePart.setPosition(point);
}

void ImageStringMenuItem::update()
{
    imagePart.isSelected = isSelected;
    imagePart.update();
    textPart.isSelected = isSelected;
}

void ImageStringMenuItem::render(SDL_Surface* surface)
{
    imagePart.render(surface);
    textPart.render(surface);
}

void ImageStringMenuItem::render()
{
    imagePart.render();
    textPart.render();
}

Vector2di ImageStringMenuItem::getDimensions()
{
    // Example: a 120 x 30 picture with 80 x 18 text gives 120 x 30.
    dimensions = largerOf(imagePart.getDimensions(), textPart.getDimensions());
    return dimensions;
}

void ImageStringMenuItem::indentText(const int& indent)
{
    // Relative to the entry's current position, so this must be called after setPosition.
    textPart.setPosition(Vector2df(position.x + static_cast<float>(indent), position.y));
}

void ImageStringMenuItem::centreText(const int& offset)
{
    textPart.setPosition(centredIn(position, imagePart.getDimensions(), textPart.getDimensions(), offset));
}

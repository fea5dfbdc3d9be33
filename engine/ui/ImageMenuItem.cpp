/*
 * Draws one of two pictures at the entry's position plus its horizontal offset, depending on
 * whether the entry is selected.
 */
#include "engine/ui/ImageMenuItem.h"

ImageMenuItem::ImageMenuItem()
{
    init();
}

void ImageMenuItem::init()
{
    initCommon(IMAGE_ITEM);
    // Frees any selection picture, so after init a selected entry draws nothing until
    // loadSelection succeeds.
    selectionImage.reset();
}

void ImageMenuItem::update() {}

int ImageMenuItem::loadSelection(const std::string& fileName)
{
    // Created on the first call and reused by later calls.
    if (!selectionImage)
        selectionImage = std::make_unique<Image>();
    return selectionImage->loadImage(fileName);
}

void ImageMenuItem::render(SDL_Surface* surface)
{
    // A selected entry without a selection picture gets null here and is skipped.
    Image* shown = isSelected ? selectionImage.get() : &image;
    if (shown)
        shown->renderImage(0, surface, static_cast<int>(position.x + static_cast<float>(horizontalOffset)),
                           static_cast<int>(position.y));
}

void ImageMenuItem::render()
{
    Image* shown = isSelected ? selectionImage.get() : &image;
    if (shown)
        shown->renderImage(0, position.x + static_cast<float>(horizontalOffset), position.y);
}

Vector2di ImageMenuItem::getDimensions()
{
    // Always the normal picture's size, even while the selection picture is showing.
    return Vector2di(image.getWidth(), image.getHeight());
}

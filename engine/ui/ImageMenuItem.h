#pragma once

#include "engine/graphics/Image.h"
#include "engine/ui/MenuItem.h"

#include <memory>
#include <string>

// A picture; selected, it shows its selection picture instead, or nothing
// when it has none.
class ImageMenuItem : public MenuItem
{
public:
    ImageMenuItem();

    void update() override;
    void render() override;
    void render(SDL_Surface* surface) override;
    // The size of the picture.
    Vector2di getDimensions() override;
    void init() override;

    // Makes the selection picture on first use, then loads into it.
    int loadSelection(const std::string& fileName);

    Image image;
    std::unique_ptr<Image> selectionImage; // owned; made on first load
};

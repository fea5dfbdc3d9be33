#pragma once

#include "engine/graphics/Colour.h"
#include "engine/ui/MenuItem.h"

#include <string>

class Text;

// A file or folder name; folders end with " <DIR>". Selected, the indicator
// stands in front of it and it is printed in the selection colour.
class DirMenuItem : public MenuItem
{
public:
    // The file type of a folder.
    static constexpr int DIRECTORY = 4;

    DirMenuItem();

    void update() override;
    void render() override;
    void render(SDL_Surface* surface) override;
    Vector2di getDimensions() override;
    void init() override;

    std::string text;
    int fileType;
    Text* font; // the menu's; not owned
    Colour selectionColour;
    char indicator;
};

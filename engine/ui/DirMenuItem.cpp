/*
 * Shows a file or folder name using StringMenuItem's shared print and measure helpers, with the
 * font the menu hands it; there is nothing to update per frame.
 */
#include "engine/ui/DirMenuItem.h"

#include "engine/graphics/Text.h"
#include "engine/ui/StringMenuItem.h"

DirMenuItem::DirMenuItem() : fileType(-1), font(nullptr), indicator('>')
{
    init();
}

void DirMenuItem::init()
{
    initCommon(DIR_ITEM);
    indicator = '>';
    fileType = -1;
    selectionColour = Colour(WHITE);
}

void DirMenuItem::update() {}

void DirMenuItem::render(SDL_Surface* surface)
{
    // With text "docs", fileType 4 and selected, this prints "> docs <DIR>".
    std::string line = isSelected ? std::string(1, indicator) + " " + text : text;
    if (fileType == DIRECTORY)
        line += " <DIR>";
    StringMenuItem::printLine(font, surface, position, line, isSelected ? &selectionColour : nullptr);
}

void DirMenuItem::render()
{
    // Without a font nothing is drawn.
    if (font)
        render(font->screen);
}

Vector2di DirMenuItem::getDimensions()
{
    // Measures only the bare name, without the indicator or " <DIR>", so the box used for mouse
    // hits is narrower than the printed line.
    dimensions = StringMenuItem::measure(font, text);
    return dimensions;
}

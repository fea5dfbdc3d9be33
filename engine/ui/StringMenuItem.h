#pragma once

#include "engine/graphics/Colour.h"
#include "engine/ui/MenuItem.h"

#include <string>

class Text;

// A line of text; selected, it is framed by its indicator (before it) and
// its closing indicator (after it), the same character unless told
// otherwise, and printed in the selection colour.
class StringMenuItem : public MenuItem
{
public:
    StringMenuItem();

    void update() override;
    void render() override;
    void render(SDL_Surface* surface) override;
    // The bare text in the font; (0, 0) for an empty text.
    Vector2di getDimensions() override;
    void init() override;

    // Prints the line at the corner with the font, in the colour when one
    // is given; the font's colour is left as it was.
    static void printLine(Text* font, SDL_Surface* surface, const Vector2df& corner, const std::string& line,
                          const Colour* colour);
    static Vector2di measure(Text* font, const std::string& text);

    std::string text;
    Text* font; // the menu's; not owned
    Colour selectionColour;
    char indicator;
    char closingIndicator;
};

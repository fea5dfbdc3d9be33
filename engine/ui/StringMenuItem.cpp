/*
 * Draws a line of text through the menu's font and exposes the print and measure helpers that
 * folder entries share. The selected look frames the text with the two indicator characters and
 * the selection colour. The unselected look pads the text with spaces in the font's own colour.
 */
#include "engine/ui/StringMenuItem.h"

#include "engine/graphics/Text.h"

StringMenuItem::StringMenuItem() : font(nullptr), indicator('-'), closingIndicator('-')
{
    init();
}

void StringMenuItem::init()
{
    initCommon(STRING_ITEM);
    indicator = '-';
    closingIndicator = '-';
    selectionColour = Colour(WHITE);
}

void StringMenuItem::update() {}

void StringMenuItem::printLine(Text* font, SDL_Surface* surface, const Vector2df& corner, const std::string& line,
                               const Colour* colour)
{
    if (!font)
        return;
    // The font keeps a single position, so it is set again before every print.
    font->setPosition(corner.x, corner.y);
    if (!colour)
    {
        font->print(surface, line);
        return;
    }
    // The font's colour is restored afterwards, so the unselected colour set through
    // Menu::setTextColour survives. The set is skipped when the colours already match.
    const Colour before = font->getColour();
    if (before != *colour)
        font->setColour(*colour);
    font->print(surface, line);
    font->setColour(before);
}

Vector2di StringMenuItem::measure(Text* font, const std::string& text)
{
    // Empty text measures 0 x 0 without asking the font.
    if (!font || text.empty())
        return Vector2di(0, 0);
    return font->getDimensions(text);
}

void StringMenuItem::render(SDL_Surface* surface)
{
    // Both looks are two characters wider than the text on each side, so
    // in a monospaced font the word stays put when the selection moves.
    if (isSelected)
    {
        const std::string before(1, indicator);
        const std::string after(1, closingIndicator);
        // With text "Start" and the default indicators this prints "- Start -".
        printLine(font, surface, position, before + " " + text + " " + after, &selectionColour);
    }
    else
        printLine(font, surface, position, "  " + text + "  ", nullptr);
}

void StringMenuItem::render()
{
    if (font)
        render(font->screen);
}

Vector2di StringMenuItem::getDimensions()
{
    // Measures the text without its padding, so the box used for mouse hits is four characters
    // narrower than the printed line.
    dimensions = measure(font, text);
    return dimensions;
}

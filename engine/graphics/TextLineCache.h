#pragma once

#include "engine/graphics/Colour.h"
#include "engine/graphics/Image.h"
#include "engine/util/Vector2di.h"

#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

// Whole strings a text has printed from its cached glyphs, each kept as one
// keyed picture so that printing the string again is a single blit. Holds
// the most recently used few.
class TextLineCache
{
public:
    // Everything besides the string that decides a line's pixels and advance.
    struct Style
    {
        TTF_Font* font; // the text's; not owned
        int pointSize;
        int renderMode;
        Colour foreground;
        Colour background;

        bool operator==(const Style& other) const;
    };

    // A string laid out from x 0 as the character walk lays it out when no
    // line breaks. Only its key is known until it is printed a second time.
    struct Line
    {
        std::string text;
        Style style;
        bool laidOut = false;
        int advance = 0; // how far printing it moves the cursor
        int width = 0;   // the whole string as the font measures it, for alignment
        // A print starting at x breaks a line at some space when wrapping and
        // x + wrapReach >= the right limit; none without a space.
        std::optional<int> wrapReach;
        // Filled on the first print that draws the line; empty for a line
        // that draws nothing. It covers only the pixels the glyphs drew,
        // offset from where the line is printed.
        Image picture;
        Vector2di offset;
        bool composed = false;
        unsigned long lastUse = 0;
    };

    static constexpr unsigned CAPACITY = 32;

    // The line of that string in that style, marked as just used; null when
    // it is not cached.
    Line* find(const std::string& text, const Style& style);
    // Stores the line in place of the least recently used one when full.
    Line& add(Line line);
    void clear();
    unsigned size() const { return static_cast<unsigned>(lines.size()); }

    // Gives the line a w x h picture of 32 bits filled with and keyed by a
    // colour that none of the glyph surfaces can draw; the glyphs are then
    // drawn onto it. False, leaving the picture empty, when a glyph is not
    // palettised (its colours are then unknown), no such colour is found or
    // SDL fails.
    static bool startPicture(Line& line, const int& w, const int& h, const std::vector<SDL_Surface*>& glyphs);
    // Cuts the drawn picture down to the pixels that are not key: a keyed
    // blit goes over every pixel of its area, transparent or not.
    static void trimPicture(Line& line);

private:
    std::vector<Line> lines;
    unsigned long uses = 0;
};

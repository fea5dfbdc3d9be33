#pragma once

#include "engine/graphics/Colour.h"
#include "engine/util/Vector2di.h"

#include <memory>
#include <string>
#include <vector>

class Glyph;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

template <class T> using DoubleVector = std::vector<std::vector<T>>;

// Prints strings and numbers in a TrueType font from a cache of rendered
// characters, with a cursor, new lines, tabs, word wrap at a right limit
// and centred or right-aligned lines.
//
// Glyph cache: row r holds point size r + 1. Entry 0 of a row is "-" in
// the default colours: its width is the width of a space and its render
// mode is the row's. A printable character c lives at entry c - 19.
//
// Not copyable (it owns its font and glyphs); movable, so an owner may keep
// texts in a vector.
class Text
{
public:
    Text();
    ~Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    Text(Text&& other) noexcept;
    Text& operator=(Text&& other) noexcept;

    // 0, or 12 when the font cannot be opened.
    int loadFont(const std::string& path, const unsigned& pointSize);
    // Both the start and the cursor, truncated toward zero.
    void setPosition(const float& x, const float& y);
    void setPosition(const int& x, const int& y)
    {
        start = Vector2di(x, y);
        cursor = start;
    }

    void print(SDL_Surface* target, const std::string& text);
    void print(const std::string& text);
    void print(SDL_Surface* target, const int& number);
    void print(const int& number);
    void print(SDL_Surface* target, const float& number);
    void print(const float& number);
    void print(SDL_Surface* target, const char* text);
    void print(const char* text);

    // The size of the string in the open font; (0, 0) without a font.
    Vector2di getDimensions(const std::string& text) const;
    // Closes the font; the glyph cache is kept for a later load.
    void clear();
    // The render mode of the current size's row.
    void setRenderMode(const int& mode);
    void newLine();

    void setColour(const Colour& newColour) { colour = newColour; }
    Colour getColour() const { return colour; }
    void setBackgroundColour(const Colour& newColour) { background = newColour; }
    // 0 left, 1 centred, 2 right.
    void setAlignment(const int& newAlignment) { alignment = newAlignment; }
    void setRelativity(const bool& on) { relative = on; }
    void setWrap(const bool& on) { wrap = on; }
    // width is the right limit (an x coordinate); height is kept, unused.
    void setBoundaries(const int& width, const int& height) { boundaries = Vector2di(width, height); }
    // Only updated by a print that rendered at least one glyph.
    Vector2di getLastExtent() const { return lastExtent; }
    int getLineSkip() const;

    TTF_Font* font; // owned
    std::string fontName;
    int fontSize;
    Vector2di cursor;
    Vector2di start;
    Vector2di lastExtent;
    SDL_Surface* screen; // the display at construction; not owned
    DoubleVector<std::unique_ptr<Glyph>> glyphs;
    bool relative;
    bool wrap;
    int alignment;
    Colour colour;
    Colour background;
    Vector2di boundaries; // x: right limit; y: bottom (kept, unused)
    // Characters this text has had SDL_ttf render: a cache statistic.
    unsigned long glyphRenders;

private:
    using GlyphRow = std::vector<std::unique_ptr<Glyph>>;

    GlyphRow* currentRow();
    Glyph* glyphFor(GlyphRow& row, const unsigned char& c);
    bool bringUpToDate(Glyph& glyph, const unsigned char& c, const Glyph& reference);
    int measure(const std::string& text) const;
    int testedWidth(const std::string& text, const std::string::size_type& space, const int& lastMeasured) const;
    int alignedX(const int& width) const;
    bool drawCharacters(SDL_Surface* target, const std::string& text, GlyphRow& row, int lastMeasured);
    void closeFont();
    void takeFrom(Text& other);
};

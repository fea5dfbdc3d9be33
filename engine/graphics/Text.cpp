/*
 * Prints strings in a TrueType font by drawing one cached Glyph per character at a cursor. Glyphs
 * are grouped into rows by point size. Entry 0 of each row is a reference glyph: its width is the
 * space width, and every glyph follows its render mode; loadFont has to make that row before print
 * draws anything. print places the cursor (at start unless relative), aligns it, and walks the
 * characters, rendering again only the glyphs whose character, colours, size or mode changed; each
 * glyph points at cursor, which is why moving a Text repoints them.
 */
#include "engine/graphics/Text.h"

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/Glyph.h"
#include "engine/util/StringUtility.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cctype>
#include <iostream>

namespace
{
// Entry 0 of a row is the reference glyph; character c sits at c - 19.
const int GLYPH_INDEX_OFFSET = 19;
// The reference glyph renders this character, and its width is the width of a space and the unit
// of a tab.
const unsigned char REFERENCE_CHARACTER = '-';
// A tab moves the cursor three space widths and draws nothing.
const int TAB_SPACES = 3;
} // namespace

Text::Text()
    : font(nullptr), fontName("NULL"), fontSize(12), screen(GFX::getVideoSurface()), relative(false), wrap(true),
      alignment(0), colour(WHITE), background(BLACK), glyphRenders(0)
{
    // The font library is started on demand, so a Text can be built before anything else
    // initialises it.
    if (!TTF_WasInit())
        TTF_Init();
    // The wrap boundary defaults to the display's size, or to the configured resolution when no
    // display is open.
    if (screen)
        boundaries = Vector2di(screen->w, screen->h);
    else
        boundaries = Vector2di(GFX::getXResolution(), GFX::getYResolution());
}

Text::~Text()
{
    closeFont();
}

// font starts null, so nothing needs closing before the other's font is taken.
Text::Text(Text&& other) noexcept : font(nullptr)
{
    takeFrom(other);
}

Text& Text::operator=(Text&& other) noexcept
{
    if (this != &other)
    {
        closeFont();
        takeFrom(other);
    }
    return *this;
}

// The glyphs point at the cursor of the text that owns them, so they are
// pointed at this one's.
void Text::takeFrom(Text& other)
{
    font = other.font;
    // The other text no longer holds the font, so its destructor leaves it open.
    other.font = nullptr;
    fontName = other.fontName;
    fontSize = other.fontSize;
    cursor = other.cursor;
    start = other.start;
    lastExtent = other.lastExtent;
    screen = other.screen;
    glyphs = std::move(other.glyphs);
    other.glyphs.clear();
    relative = other.relative;
    wrap = other.wrap;
    alignment = other.alignment;
    colour = other.colour;
    background = other.background;
    boundaries = other.boundaries;
    glyphRenders = other.glyphRenders;
    // Only glyphs that already point somewhere are repointed; the others get the cursor when
    // bringUpToDate first sets them.
    for (auto& row : glyphs)
        for (auto& glyph : row)
            if (glyph->position)
                glyph->position = &cursor;
}

void Text::closeFont()
{
    if (!font)
        return;
    SDL_Delay(1);
    // After TTF_Quit the library has already released every face.
    if (TTF_WasInit())
        TTF_CloseFont(font);
    font = nullptr;
}

void Text::clear()
{
    closeFont();
}

int Text::loadFont(const std::string& path, const unsigned& pointSize)
{
    // Size 0 has no row, since rows are indexed by size - 1, so it is refused.
    if (pointSize == 0)
        return TARNIK_UNABLE_TO_OPEN_FONT;
    // The open font is kept when both the path and the size match the last ones loaded; otherwise
    // it is closed and opened again.
    const bool sameFont = font && static_cast<int>(pointSize) == fontSize && path == fontName;
    if (!sameFont)
    {
        closeFont();
        font = TTF_OpenFont(path.c_str(), static_cast<int>(pointSize));
    }
    if (!font)
        return TARNIK_UNABLE_TO_OPEN_FONT;

    // Rows are indexed by point size minus 1, so loading size 12 makes at least 12 rows. A row
    // whose reference glyph already has this size is reused without any rendering, so switching
    // back to a size loaded before only sets fontSize.
    if (glyphs.size() < pointSize)
        glyphs.resize(pointSize);
    else if (!glyphs[pointSize - 1].empty() && glyphs[pointSize - 1][0]->pointSize == static_cast<int>(pointSize))
    {
        fontSize = static_cast<int>(pointSize);
        return TARNIK_OK;
    }

    auto& row = glyphs[pointSize - 1];
    // A row that exists but has no matching reference gets a new entry 0, and the rest of the row
    // is kept.
    if (row.empty())
        row.push_back(std::make_unique<Glyph>());
    else
        row[0] = std::make_unique<Glyph>();
    Glyph& reference = *row[0];
    reference.pointSize = static_cast<int>(pointSize);
    reference.character = REFERENCE_CHARACTER;
    reference.font = font;
    reference.position = &cursor;
    // The reference is rendered at once and counted in glyphRenders.
    reference.refresh();
    ++glyphRenders;

    // The path and size are recorded only after a successful load, so a later call with the same
    // pair is recognised.
    fontName = path;
    fontSize = static_cast<int>(pointSize);
    return TARNIK_OK;
}

void Text::setPosition(const float& x, const float& y)
{
    // Truncated to whole pixels and passed to the int overload.
    setPosition(static_cast<int>(x), static_cast<int>(y));
}

Text::GlyphRow* Text::currentRow()
{
    // Null when the current size has no row or its row is empty; print and setRenderMode then do
    // nothing.
    if (fontSize < 1 || static_cast<unsigned>(fontSize) > glyphs.size())
        return nullptr;
    auto& row = glyphs[fontSize - 1];
    return row.empty() ? nullptr : &row;
}

int Text::measure(const std::string& text) const
{
    int width = 0;
    int height = 0;
    // Width only: the height is measured and dropped, and without a font both stay 0.
    if (font)
        TTF_SizeText(font, text.c_str(), &width, &height);
    return width;
}

Vector2di Text::getDimensions(const std::string& text) const
{
    Vector2di size;
    if (font)
        TTF_SizeText(font, text.c_str(), &size.x, &size.y);
    return size;
}

int Text::getLineSkip() const
{
    return font ? TTF_FontLineSkip(font) : 0;
}

void Text::newLine()
{
    // Back to the start column and down one line skip; with no font, the cursor only returns to
    // the left.
    cursor.x = start.x;
    cursor.y += getLineSkip();
}

void Text::setRenderMode(const int& mode)
{
    auto* row = currentRow();
    if (!row)
    {
        std::cout << "No Glyphs - Can't set RenderMode" << mode << "\n";
        return;
    }
    (*row)[0]->renderMode = mode;
}

// Alignment is decided once for the whole string, not per line.
int Text::alignedX(const int& width) const
{
    // 1 centres between the cursor and the boundary: with the cursor at 100, a width of 200 and a
    // boundary of 640, x is (640 - 300) * 0.5 + 100 = 270. 2 puts the text's end at the boundary,
    // and any other value keeps the cursor.
    if (alignment == 1)
        return static_cast<int>(static_cast<float>(boundaries.x - (cursor.x + width)) * 0.5f +
                                static_cast<float>(cursor.x));
    if (alignment == 2)
        return boundaries.x - width;
    return cursor.x;
}

Glyph* Text::glyphFor(GlyphRow& row, const unsigned char& c)
{
    // Printable characters 32 to 126 map to entries 13 to 107, above the reference at 0; for
    // example 'A' (65) is entry 46. The row grows with empty glyphs up to that entry.
    const unsigned index = static_cast<unsigned>(c) - GLYPH_INDEX_OFFSET;
    while (row.size() <= index)
        row.push_back(std::make_unique<Glyph>());
    return row[index].get();
}

// True when the glyph has to be rendered again: it showed another
// character, colour pair, size or render mode.
bool Text::bringUpToDate(Glyph& glyph, const unsigned char& c, const Glyph& reference)
{
    // Compared before the fields are overwritten; font and position are set each time but are not
    // compared.
    const bool stale = !(glyph.foreground == colour && glyph.background == background &&
                         glyph.pointSize == fontSize && glyph.character == c &&
                         glyph.renderMode == reference.renderMode);
    glyph.foreground = colour;
    glyph.background = background;
    glyph.pointSize = fontSize;
    glyph.character = c;
    glyph.renderMode = reference.renderMode;
    glyph.font = font;
    glyph.position = &cursor;
    return stale;
}

void Text::print(SDL_Surface* target, const std::string& text)
{
    auto* row = currentRow();
    if (text.empty() || !font || !row)
        return;
    // A relative text carries on from where its last print left the cursor; any other starts each
    // print at start.
    if (!relative)
        cursor = start;
    const int width = measure(text);
    // The whole string's width picks x once, and later line breaks return to start.x, not to the
    // aligned x.
    cursor.x = alignedX(width);
    // lastExtent changes only when a glyph had to be rendered: it is then the reference width plus
    // the cursor's distance from start.x, by one line skip.
    if (drawCharacters(target, text, *row, width))
        lastExtent = Vector2di((*row)[0]->getWidth() + cursor.x - start.x, getLineSkip());
}

// The character walk from the cursor: draws each glyph, rendering the out
// of date ones, and moves the cursor over gaps and line breaks. lastMeasured
// starts as the whole string's width. True when a glyph was rendered.
bool Text::drawCharacters(SDL_Surface* target, const std::string& text, GlyphRow& row, int lastMeasured)
{
    const int spaceWidth = row[0]->getWidth();
    bool rendered = false;
    // A NUL inside the string ends the walk early.
    for (std::string::size_type i = 0; i < text.size() && text[i] != '\0'; ++i)
    {
        // In the C locale, control characters other than newline and tab, and bytes above 126,
        // match no branch and are skipped without moving the cursor.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            newLine();
        else if (c == ' ')
        {
            cursor.x += spaceWidth;
            // Without wrap, a space only moves the cursor.
            if (!wrap)
                continue;
            lastMeasured = testedWidth(text, i, lastMeasured);
            // Wraps when the next word would reach the boundary: with the cursor at 600 after the
            // space, a next word 50 wide and a boundary of 640, 650 >= 640, so the line breaks.
            if (cursor.x + lastMeasured >= boundaries.x)
                newLine();
        }
        else if (c == '\t')
            cursor.x += TAB_SPACES * spaceWidth;
        else if (std::isprint(c))
        {
            Glyph* glyph = glyphFor(row, c);
            if (bringUpToDate(*glyph, c, *row[0]))
            {
                glyph->refresh();
                ++glyphRenders;
                rendered = true;
            }
            glyph->render(target);
            cursor.x += glyph->getWidth();
        }
    }
    return rendered;
}

// What the wrap test adds to the cursor after the space at that index: the
// width of the word that follows, or for a space that ends the string the
// width measured last.
int Text::testedWidth(const std::string& text, const std::string::size_type& space, const int& lastMeasured) const
{
    // A trailing space has no next word, so the width measured last (at first the whole string's)
    // is used again.
    if (space + 1 >= text.size())
        return lastMeasured;
    // The word runs to the next space or to the end; in "go far away", the word after index 2 is
    // "far", 6 - 2 - 1 = 3 characters.
    const std::string::size_type wordEnd = text.find(' ', space + 1);
    return measure(text.substr(space + 1, wordEnd == std::string::npos ? std::string::npos : wordEnd - space - 1));
}

void Text::print(const std::string& text)
{
    print(screen, text);
}

void Text::print(SDL_Surface* target, const int& number)
{
    // Numbers are printed through their string form from StringUtility.
    print(target, StringUtility::intToString(number));
}

void Text::print(const int& number)
{
    print(screen, number);
}

void Text::print(SDL_Surface* target, const float& number)
{
    print(target, StringUtility::floatToString(number));
}

void Text::print(const float& number)
{
    print(screen, number);
}

void Text::print(SDL_Surface* target, const char* text)
{
    // A null C string prints nothing.
    if (text)
        print(target, std::string(text));
}

void Text::print(const char* text)
{
    print(screen, text);
}

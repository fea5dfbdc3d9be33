#include "engine/graphics/TextLineCache.h"

#include "engine/core/ErrorHandler.h"

#include <SDL/SDL.h>

#include <algorithm>

namespace
{
// Candidate keys, no three on one line. SDL_ttf gives a solid glyph a
// palette of its foreground and a keyed-out colour, a shaded one a gradient
// (a line) between its two colours, so one of these is free; the palettes
// are checked all the same.
const Colour KEY_CANDIDATES[] = {Colour(255, 0, 255), Colour(0, 255, 255), Colour(255, 255, 0), Colour(1, 2, 3)};

SDL_Surface* newPicture(const int& w, const int& h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

bool inPalette(const SDL_Palette* palette, const Colour& colour)
{
    for (int i = 0; i < palette->ncolors; ++i)
    {
        const SDL_Color& entry = palette->colors[i];
        if (entry.r == colour.red && entry.g == colour.green && entry.b == colour.blue)
            return true;
    }
    return false;
}

bool pickKey(const std::vector<SDL_Surface*>& glyphs, Colour& key)
{
    for (const Colour& candidate : KEY_CANDIDATES)
    {
        const bool drawn = std::any_of(glyphs.begin(), glyphs.end(), [&candidate](const SDL_Surface* glyph) {
            return inPalette(glyph->format->palette, candidate);
        });
        if (!drawn)
        {
            key = candidate;
            return true;
        }
    }
    return false;
}

// The smallest rectangle holding every pixel of a 32-bit surface that is not
// its colour key; false when there is none. The byte no channel uses is
// left out, as SDL leaves it out of the key test.
bool drawnArea(SDL_Surface* picture, SDL_Rect& area)
{
    const SDL_PixelFormat* format = picture->format;
    const Uint32 channels = format->Rmask | format->Gmask | format->Bmask;
    const Uint32 key = format->colorkey & channels;
    int left = picture->w, right = -1, top = picture->h, bottom = -1;
    SDL_LockSurface(picture);
    for (int y = 0; y < picture->h; ++y)
    {
        const Uint8* bytes = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        const Uint32* row = reinterpret_cast<const Uint32*>(bytes);
        for (int x = 0; x < picture->w; ++x)
            if ((row[x] & channels) != key)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    SDL_UnlockSurface(picture);
    area.x = static_cast<Sint16>(left);
    area.y = static_cast<Sint16>(top);
    area.w = static_cast<Uint16>(right - left + 1);
    area.h = static_cast<Uint16>(bottom - top + 1);
    return right >= 0;
}
} // namespace

bool TextLineCache::Style::operator==(const Style& other) const
{
    return font == other.font && pointSize == other.pointSize && renderMode == other.renderMode &&
           foreground == other.foreground && background == other.background;
}

TextLineCache::Line* TextLineCache::find(const std::string& text, const Style& style)
{
    for (Line& line : lines)
        if (line.style == style && line.text == text)
        {
            line.lastUse = ++uses;
            return &line;
        }
    return nullptr;
}

TextLineCache::Line& TextLineCache::add(Line line)
{
    line.lastUse = ++uses;
    if (lines.size() < CAPACITY)
    {
        lines.push_back(std::move(line));
        return lines.back();
    }
    auto oldest = std::min_element(lines.begin(), lines.end(),
                                   [](const Line& a, const Line& b) { return a.lastUse < b.lastUse; });
    *oldest = std::move(line);
    return *oldest;
}

void TextLineCache::clear()
{
    lines.clear();
}

bool TextLineCache::startPicture(Line& line, const int& w, const int& h, const std::vector<SDL_Surface*>& glyphs)
{
    const bool palettised = std::all_of(glyphs.begin(), glyphs.end(),
                                        [](const SDL_Surface* glyph) { return glyph->format->palette != nullptr; });
    Colour key;
    if (!palettised || !pickKey(glyphs, key))
        return false;
    SDL_Surface* surface = newPicture(w, h);
    if (!surface)
        return false;
    line.picture.surfaces.emplace_back(surface, false);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, key.red, key.green, key.blue));
    if (line.picture.setTransparentColour(0, key) == TARNIK_OK)
        return true;
    line.picture.clear();
    return false;
}

void TextLineCache::trimPicture(Line& line)
{
    SDL_Surface* whole = line.picture.surfaces[0].first;
    SDL_Rect area;
    if (!drawnArea(whole, area))
    {
        line.picture.clear();
        return;
    }
    const Uint32 key = whole->format->colorkey;
    SDL_Surface* trimmed = newPicture(area.w, area.h);
    if (!trimmed)
        return;
    if (SDL_SetColorKey(trimmed, SDL_SRCCOLORKEY | SDL_RLEACCEL, key) != 0)
    {
        SDL_FreeSurface(trimmed);
        return;
    }
    // The keyed blit leaves the key wherever the whole picture has it.
    SDL_FillRect(trimmed, nullptr, key);
    SDL_BlitSurface(whole, &area, trimmed, nullptr);
    line.picture.clear();
    line.picture.surfaces.emplace_back(trimmed, false);
    line.offset = Vector2di(area.x, area.y);
}

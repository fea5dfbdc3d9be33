/*
 * Keeps, for each surface index of an image, one surface converted to the format of the target it
 * was last drawn onto. forTarget checks the cached entry against the source pointer and the
 * target's masks. On a mismatch it frees the old copy and calls makeCopy, which converts only when
 * worthCopying agrees and keeps the result only if Blitter will then copy it directly. An entry
 * with no copy still records its source and format, so later draws return the source without
 * trying again. Entries own their copies, and forget and forgetAll free them.
 */
#include "engine/graphics/FormatCopies.h"

#include "engine/graphics/Blitter.h"
#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>

#include <utility>
#include <vector>

namespace
{
// The palette entries that some pixel of an 8-bit surface uses.
std::vector<bool> usedEntries(SDL_Surface* source)
{
    // One flag for each possible byte value, so every pixel byte is a valid index, even one beyond
    // the palette's ncolors.
    std::vector<bool> used(256, false);
    // Reading pixels needs the lock when SDL_MUSTLOCK asks for it; it is released before
    // returning.
    GFX::lockSurface(source);
    const Uint8* row = static_cast<const Uint8*>(source->pixels);
    // Rows advance by pitch, not width, because SDL may pad each row.
    for (int y = 0; y < source->h; ++y, row += source->pitch)
        for (int x = 0; x < source->w; ++x)
            used[row[x]] = true;
    GFX::unlockSurface(source);
    return used;
}

// A palettised surface keyed on one of its entries can be converted when no
// other entry in use becomes the same pixel value as the key: the copy is
// keyed by value, where SDL keys the original by index. (SDL_ttf's glyphs
// leave their unused entries black, the colour of their key.)
bool keySurvivesConversion(SDL_Surface* source, const SDL_PixelFormat* target)
{
    const SDL_Palette* palette = source->format->palette;
    // Only 8-bit palettised surfaces whose key indexes an actual palette entry have a key colour
    // that can be mapped.
    if (!palette || source->format->BytesPerPixel != 1 ||
        source->format->colorkey >= static_cast<Uint32>(palette->ncolors))
        return false;
    const int keyIndex = static_cast<int>(source->format->colorkey);
    const SDL_Color& key = palette->colors[keyIndex];
    // SDL_MapRGB takes a non-const format; it only reads it.
    SDL_PixelFormat* format = const_cast<SDL_PixelFormat*>(target);
    // Formats with fewer bits merge near colours: in a 16-bit 5-6-5 format (3, 3, 3) loses its low
    // bits and maps to the same value as (0, 0, 0), so that pair fails the check below.
    const Uint32 keyValue = SDL_MapRGB(format, key.r, key.g, key.b);
    const std::vector<bool> used = usedEntries(source);
    for (int i = 0; i < static_cast<int>(used.size()); ++i)
    {
        if (!used[i] || i == keyIndex)
            continue;
        // A pixel past the palette has no colour of its own to compare.
        if (i >= palette->ncolors)
            return false;
        const SDL_Color& colour = palette->colors[i];
        if (SDL_MapRGB(format, colour.r, colour.g, colour.b) == keyValue)
            return false;
    }
    return true;
}

bool worthCopying(SDL_Surface* source, const SDL_Surface* target)
{
    const SDL_PixelFormat* format = target->format;
    // Any alpha on either side rules out a copy, since makeCopy turns off the copy's per-surface
    // alpha and Blitter only copies unblended pairs.
    if (source->format->Amask != 0 || format->Amask != 0 || (source->flags & SDL_SRCALPHA))
        return false;
    // Only 16- and 32-bit targets are formats that Blitter copies itself.
    if (format->BytesPerPixel != 2 && format->BytesPerPixel != 4)
        return false;
    // A source that Blitter already copies directly onto this target gains nothing from a
    // conversion.
    if (Blitter::copiesDirectly(source, target))
        return false;
    // An unkeyed source qualifies here without the palette check.
    return !(source->flags & SDL_SRCCOLORKEY) || keySurvivesConversion(source, format);
}
} // namespace

FormatCopies::~FormatCopies()
{
    forgetAll();
}

FormatCopies& FormatCopies::operator=(const FormatCopies& other)
{
    // Keeps nothing of other, so two holders never share, or both free, one copy.
    if (this != &other)
        forgetAll();
    return *this;
}

FormatCopies::FormatCopies(FormatCopies&& other) noexcept : entries(std::move(other.entries))
{
    // Emptied explicitly so the moved-from holder's destructor has nothing to free.
    other.entries.clear();
}

FormatCopies& FormatCopies::operator=(FormatCopies&& other) noexcept
{
    if (this != &other)
    {
        forgetAll();
        entries = std::move(other.entries);
        other.entries.clear();
    }
    return *this;
}

bool FormatCopies::madeFor(const Entry& entry, const SDL_Surface* source, const SDL_Surface* target)
{
    const SDL_PixelFormat* format = target->format;
    // Matches on the source pointer plus the target's depth and colour masks, so targets with the
    // same layout share one copy.
    return entry.source == source && entry.bytesPerPixel == format->BytesPerPixel && entry.redMask == format->Rmask &&
           entry.greenMask == format->Gmask && entry.blueMask == format->Bmask;
}

SDL_Surface* FormatCopies::makeCopy(SDL_Surface* source, const SDL_Surface* target)
{
    if (!worthCopying(source, target))
        return nullptr;
    // The converted copy is kept in system memory.
    SDL_Surface* copy = SDL_ConvertSurface(source, target->format, SDL_SWSURFACE);
    if (!copy)
        return nullptr;
    // Turns off per-surface alpha on the copy so that it is drawn unblended, as Blitter's direct
    // path requires.
    SDL_SetAlpha(copy, 0, SDL_ALPHA_OPAQUE);
    if (source->flags & SDL_SRCCOLORKEY)
    {
        // keySurvivesConversion has already checked that the key indexes the palette, so this
        // lookup stays within it.
        const SDL_Color& key = source->format->palette->colors[source->format->colorkey];
        // The copy is keyed by the key colour's pixel value in its own format, since it has no
        // palette indices.
        SDL_SetColorKey(copy, SDL_SRCCOLORKEY, SDL_MapRGB(copy->format, key.r, key.g, key.b));
    }
    else
        SDL_SetColorKey(copy, 0, 0);
    // Blitter itself gives the final check; a copy that would still go through SDL_BlitSurface is
    // freed rather than kept.
    if (!Blitter::copiesDirectly(copy, target))
    {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

SDL_Surface* FormatCopies::forTarget(const unsigned& index, SDL_Surface* source, const SDL_Surface* target)
{
    // Without both surfaces there is nothing to match, and the cache is left as it was.
    if (!source || !target)
        return source;
    // New slots start as default entries, whose null source never matches.
    if (index >= entries.size())
        entries.resize(index + 1);
    Entry& entry = entries[index];
    // A miss also happens when the same index now holds a different surface or the target's format
    // changed.
    if (!madeFor(entry, source, target))
    {
        forget(index);
        const SDL_PixelFormat* format = target->format;
        entry.source = source;
        // makeCopy may return null; the entry still records the pair, so the next call for it
        // returns the source straight away.
        entry.copy = makeCopy(source, target);
        entry.bytesPerPixel = format->BytesPerPixel;
        entry.redMask = format->Rmask;
        entry.greenMask = format->Gmask;
        entry.blueMask = format->Bmask;
    }
    return entry.copy ? entry.copy : source;
}

void FormatCopies::forget(const unsigned& index)
{
    if (index >= entries.size())
        return;
    if (entries[index].copy)
        SDL_FreeSurface(entries[index].copy);
    // Resetting to a default entry clears the source, so the next forTarget for this index makes a
    // fresh entry.
    entries[index] = Entry();
}

void FormatCopies::forgetAll()
{
    for (unsigned index = 0; index < entries.size(); ++index)
        forget(index);
    entries.clear();
}

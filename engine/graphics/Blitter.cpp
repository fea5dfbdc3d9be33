/*
 * Copies pixels between SDL surfaces. When both share a 16- or 32-bit format with no alpha and are
 * different surfaces, it clips as SDL does, locks both, and copies rows directly: whole rows with
 * memmove, or, for colour-keyed sources, only non-key pixels, masked, through 16-byte vector
 * lanes. Every other case is handed to SDL_BlitSurface.
 */
#include "engine/graphics/Blitter.h"

#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>

#include <cstddef>
#include <cstring>

namespace
{
// The part of the source to copy and where it lands, after clipping.
struct Span
{
    // Source corner, landing corner and size in pixels.
    int sourceX, sourceY, targetX, targetY, width, height;
};

// Clips as SDL_UpperBlit does: the area to the source surface first (a
// negative corner moves the landing spot along), then the landing area to
// the target's clip rectangle.
Span clip(const SDL_Surface* source, const SDL_Rect* area, const SDL_Surface* target, const int& x, const int& y)
{
    // Without an area the whole source is taken; the landing corner goes through Sint16 to match
    // SDL_Rect's coordinate type.
    Span span{0, 0, static_cast<Sint16>(x), static_cast<Sint16>(y), source->w, source->h};
    if (area)
    {
        span.sourceX = area->x;
        span.sourceY = area->y;
        span.width = area->w;
        span.height = area->h;
        // Example: area x = -3, w = 10 becomes x = 0, w = 7, and the landing spot moves 3 to the
        // right, so each visible pixel lands where it would have anyway.
        if (span.sourceX < 0)
        {
            span.width += span.sourceX;
            span.targetX -= span.sourceX;
            span.sourceX = 0;
        }
        if (span.sourceY < 0)
        {
            span.height += span.sourceY;
            span.targetY -= span.sourceY;
            span.sourceY = 0;
        }
        // The area is cut to end at the source's right and bottom edges.
        if (source->w - span.sourceX < span.width)
            span.width = source->w - span.sourceX;
        if (source->h - span.sourceY < span.height)
            span.height = source->h - span.sourceY;
    }
    const SDL_Rect& bounds = target->clip_rect;
    // Example: clip x = 0 and landing x = -5 give left = 5, so 5 columns are dropped, the landing
    // moves to 0 and reading starts 5 columns further in.
    const int left = bounds.x - span.targetX;
    if (left > 0)
    {
        span.width -= left;
        span.targetX += left;
        span.sourceX += left;
    }
    // Only the width shrinks on the right; the start stays put.
    const int right = span.targetX + span.width - bounds.x - bounds.w;
    if (right > 0)
        span.width -= right;
    const int top = bounds.y - span.targetY;
    if (top > 0)
    {
        span.height -= top;
        span.targetY += top;
        span.sourceY += top;
    }
    const int bottom = span.targetY + span.height - bounds.y - bounds.h;
    if (bottom > 0)
        span.height -= bottom;
    // Width or height may come out zero or negative when nothing overlaps; blit returns early on
    // that.
    return span;
}

// A row of keyed pixels: where the source is not the key, the target takes
// the source's value with only the bits of `kept`, as SDL's keyed blit
// writes it. Sixteen bytes at a time through the compiler's vector types
// (SSE2 or NEON), the rest one by one.
template <typename Pixel>
void copyKeyedRow(const Pixel* source, Pixel* target, const int& width, const Pixel& key, const Pixel& kept)
{
    // A 16-byte vector type: 4 lanes of Uint32 or 8 lanes of Uint16.
    typedef Pixel Lanes __attribute__((vector_size(16)));
    const int perLanes = static_cast<int>(sizeof(Lanes) / sizeof(Pixel));
    Lanes keys;
    Lanes keptBits;
    for (int lane = 0; lane < perLanes; ++lane)
    {
        keys[lane] = key;
        keptBits[lane] = kept;
    }
    int x = 0;
    for (; x + perLanes <= width; x += perLanes)
    {
        Lanes from;
        Lanes onto;
        std::memcpy(&from, source + x, sizeof from);
        std::memcpy(&onto, target + x, sizeof onto);
        // The comparison gives all-ones lanes where the source equals the key and zero elsewhere.
        const Lanes keyed = reinterpret_cast<Lanes>(from == keys);
        // Keyed lanes keep the target's pixel; other lanes take the source masked by kept. With
        // kept 0xFFFF a non-key Uint16 pixel is copied unchanged.
        onto = (onto & keyed) | (from & keptBits & ~keyed);
        std::memcpy(target + x, &onto, sizeof onto);
    }
    // The remaining pixels, fewer than one vector: a width of 10 in Uint32 takes two vector steps
    // for 8 pixels, then 2 here.
    for (; x < width; ++x)
        if (source[x] != key)
            target[x] = static_cast<Pixel>(source[x] & kept);
}

template <typename Pixel>
void copyKeyed(const SDL_Surface* source, SDL_Surface* target, const Span& span, const Pixel& kept)
{
    // The key comes from the source's format, narrowed to the pixel size.
    const Pixel key = static_cast<Pixel>(source->format->colorkey);
    // Rows step by pitch, not width, because a row may hold padding after its pixels.
    const Uint8* from = static_cast<const Uint8*>(source->pixels) + span.sourceY * source->pitch +
                        span.sourceX * static_cast<int>(sizeof(Pixel));
    Uint8* onto = static_cast<Uint8*>(target->pixels) + span.targetY * target->pitch +
                  span.targetX * static_cast<int>(sizeof(Pixel));
    for (int row = 0; row < span.height; ++row, from += source->pitch, onto += target->pitch)
        copyKeyedRow(reinterpret_cast<const Pixel*>(from), reinterpret_cast<Pixel*>(onto), span.width, key, kept);
}

void copyRows(const SDL_Surface* source, SDL_Surface* target, const Span& span)
{
    const int bytes = source->format->BytesPerPixel;
    const Uint8* from = static_cast<const Uint8*>(source->pixels) + span.sourceY * source->pitch + span.sourceX * bytes;
    Uint8* onto = static_cast<Uint8*>(target->pixels) + span.targetY * target->pitch + span.targetX * bytes;
    // memmove also copies correctly when the two ranges overlap.
    const std::size_t rowBytes = static_cast<std::size_t>(span.width * bytes);
    for (int row = 0; row < span.height; ++row, from += source->pitch, onto += target->pitch)
        std::memmove(onto, from, rowBytes);
}

// Only pixel size and the four colour masks are compared.
bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b)
{
    return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}
} // namespace

namespace Blitter
{
bool copiesDirectly(const SDL_Surface* source, const SDL_Surface* target)
{
    if (!source || !target || source == target)
        return false;
    const SDL_PixelFormat* format = source->format;
    // Only 2- and 4-byte pixels without per-pixel or surface alpha qualify, since the direct path
    // never blends and handles only those two widths.
    return (format->BytesPerPixel == 2 || format->BytesPerPixel == 4) && format->Amask == 0 &&
           !(source->flags & SDL_SRCALPHA) && sameFormat(format, target->format);
}

void blit(SDL_Surface* source, const SDL_Rect* area, SDL_Surface* target, const int& x, const int& y)
{
    if (!source || !target)
        return;
    if (!copiesDirectly(source, target))
    {
        // SDL takes non-const rectangles and writes the clipped result into the destination, so
        // both are local copies.
        SDL_Rect from;
        if (area)
            from = *area;
        SDL_Rect destination;
        destination.x = static_cast<Sint16>(x);
        destination.y = static_cast<Sint16>(y);
        destination.w = 0;
        destination.h = 0;
        SDL_BlitSurface(source, area ? &from : nullptr, target, &destination);
        return;
    }
    const Span span = clip(source, area, target, x, y);
    if (span.width <= 0 || span.height <= 0)
        return;
    // Raw pixel access needs both surfaces locked; they are unlocked in reverse order.
    GFX::lockSurface(source);
    GFX::lockSurface(target);
    if (!(source->flags & SDL_SRCCOLORKEY))
        copyRows(source, target, span);
    else if (source->format->BytesPerPixel == 4)
    {
        const SDL_PixelFormat* format = source->format;
        // The kept mask holds only the colour bits, so any bits outside the three masks are
        // written as zero.
        copyKeyed<Uint32>(source, target, span, format->Rmask | format->Gmask | format->Bmask);
    }
    else
        copyKeyed<Uint16>(source, target, span, 0xFFFF);
    GFX::unlockSurface(target);
    GFX::unlockSurface(source);
}
} // namespace Blitter

/*
 * Lays keyed pictures from the top one down, painting each pixel of the target's clip rectangle at
 * most once. Stamp::prepare copies a frame's pixels and builds a 64-bit mask per row of the pixels
 * that are not key. begin() locks the target and builds a painted-bit mask with set margins. lay()
 * paints each row's shown pixels that the mask lacks and marks them, and finish() unlocks. A lay
 * before begin() or after finish() does nothing.
 */
#include "engine/graphics/TopDownPainter.h"

#include "engine/graphics/Blitter.h"
#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstring>

namespace
{
// A stamp row's mask must fit in one 64-bit word, so prepare refuses wider areas.
const int MAX_WIDTH = 64;
// Columns of set bits left of each row of the painted mask: a stamp that
// reaches into the clip rectangle starts at most this far left of it.
const int MARGIN = MAX_WIDTH;
const int BITS = 64;

// The bits of a row of the mask from `column` on.
std::uint64_t bitsFrom(const std::uint64_t* row, const int& column)
{
    // Reads 64 bits from any column, joining two words when unaligned: column 70 gives word 1
    // shifted right by 6, with word 2's low 6 bits above. The zero-shift case avoids a shift by
    // 64, which C++ leaves undefined.
    const int shift = column % BITS;
    const std::uint64_t* word = row + column / BITS;
    return shift == 0 ? word[0] : (word[0] >> shift) | (word[1] << (BITS - shift));
}

void setBitsFrom(std::uint64_t* row, const int& column, const std::uint64_t& bits)
{
    const int shift = column % BITS;
    std::uint64_t* word = row + column / BITS;
    word[0] |= bits << shift;
    if (shift != 0)
        word[1] |= bits >> (BITS - shift);
}

void setBits(std::uint64_t* row, const int& first, const int& end)
{
    for (int column = first; column < end; ++column)
        row[column / BITS] |= std::uint64_t(1) << (column % BITS);
}

template <typename Pixel>
void copyFrame(const SDL_Surface* source, const SDL_Rect& area, std::vector<std::uint8_t>& pixels,
               std::vector<std::uint64_t>& shown)
{
    const bool keyed = (source->flags & SDL_SRCCOLORKEY) != 0;
    const Pixel key = static_cast<Pixel>(source->format->colorkey);
    const SDL_PixelFormat* format = source->format;
    // As Blitter's keyed copy writes them.
    const Pixel kept = sizeof(Pixel) == 4 ? static_cast<Pixel>(format->Rmask | format->Gmask | format->Bmask)
                                          : static_cast<Pixel>(~Pixel(0));
    pixels.resize(static_cast<size_t>(area.w) * area.h * sizeof(Pixel));
    shown.assign(static_cast<size_t>(area.h), 0);
    Pixel* into = reinterpret_cast<Pixel*>(pixels.data());
    for (int row = 0; row < area.h; ++row)
    {
        const Uint8* line = static_cast<const Uint8*>(source->pixels) + (area.y + row) * source->pitch;
        for (int column = 0; column < area.w; ++column, ++into)
        {
            Pixel pixel;
            std::memcpy(&pixel, line + (area.x + column) * static_cast<int>(sizeof(Pixel)), sizeof pixel);
            // Key pixels stay 0 with their bit clear, so lay never writes them.
            if (keyed && pixel == key)
            {
                *into = 0;
                continue;
            }
            *into = keyed ? static_cast<Pixel>(pixel & kept) : pixel;
            // column is below 64 by prepare's width check, so this shift is defined.
            shown[static_cast<size_t>(row)] |= std::uint64_t(1) << column;
        }
    }
}
} // namespace

bool TopDownPainter::Stamp::prepare(SDL_Surface* source, const SDL_Rect& area, const SDL_Surface* target)
{
    // Cleared first so that a failed prepare leaves a stamp that lay ignores.
    width = 0;
    height = 0;
    if (!Blitter::copiesDirectly(source, target) || area.x < 0 || area.y < 0 || area.w == 0 || area.h == 0 ||
        area.w > MAX_WIDTH || area.x + area.w > source->w || area.y + area.h > source->h)
        return false;
    // Any pixel size but 4 bytes is copied as 16-bit pixels.
    bytesPerPixel = source->format->BytesPerPixel;
    GFX::lockSurface(source);
    if (bytesPerPixel == 4)
        copyFrame<Uint32>(source, area, pixels, shown);
    else
        copyFrame<Uint16>(source, area, pixels, shown);
    GFX::unlockSurface(source);
    width = area.w;
    height = area.h;
    return true;
}

void TopDownPainter::begin(SDL_Surface* surface)
{
    target = surface;
    const SDL_Rect& clip = target->clip_rect;
    clipLeft = clip.x;
    clipTop = clip.y;
    clipWidth = clip.w;
    clipHeight = clip.h;
    // One spare word, for the second word a row's last bits may reach.
    const int rowBits = MARGIN + clipWidth + MAX_WIDTH;
    // With a clip 100 wide, rowBits is 228, giving 4 words plus 1, so 320 bits.
    wordsPerRow = (rowBits + BITS - 1) / BITS + 1;
    std::vector<std::uint64_t> emptyRow(static_cast<size_t>(wordsPerRow), 0);
    // Columns outside the clip read as already painted, so a stamp crossing a side edge writes
    // nothing past it.
    setBits(emptyRow.data(), 0, MARGIN);
    setBits(emptyRow.data(), MARGIN + clipWidth, wordsPerRow * BITS);
    painted.resize(static_cast<size_t>(wordsPerRow) * clipHeight);
    for (int row = 0; row < clipHeight; ++row)
        std::copy(emptyRow.begin(), emptyRow.end(), painted.begin() + static_cast<std::ptrdiff_t>(row) * wordsPerRow);
    GFX::lockSurface(target);
}

void TopDownPainter::finish()
{
    GFX::unlockSurface(target);
    target = nullptr;
}

void TopDownPainter::lay(const Stamp& stamp, const int& x, const int& y)
{
    if (!target || stamp.width == 0 || stamp.bytesPerPixel != target->format->BytesPerPixel)
        return;
    // Stamps wholly outside the clip are dropped. A partial side overlap is left to the margin
    // bits and a partial vertical one to the row range.
    if (x >= clipLeft + clipWidth || x + stamp.width <= clipLeft || y >= clipTop + clipHeight ||
        y + stamp.height <= clipTop)
        return;
    if (stamp.bytesPerPixel == 4)
        layRows<Uint32>(stamp, x, y);
    else
        layRows<Uint16>(stamp, x, y);
}

// Each row paints the stamp's pixels that show and that nothing has
// painted yet, and marks them painted.
template <typename Pixel>
void TopDownPainter::layRows(const Stamp& stamp, const int& x, const int& y)
{
    // Rows above or below the clip are skipped. With clipTop 10 and y 5, stamp row 5 lands on the
    // clip's top row.
    const int firstRow = std::max(0, clipTop - y);
    const int endRow = std::min(stamp.height, clipTop + clipHeight - y);
    // The mask column of the stamp's left pixel. Since x + width > clipLeft it is at least 1, and
    // its 64 bits end inside the row's words.
    const int column = x - clipLeft + MARGIN;
    const Pixel* from = reinterpret_cast<const Pixel*>(stamp.pixels.data()) + firstRow * stamp.width;
    Uint8* onto = static_cast<Uint8*>(target->pixels) + (y + firstRow) * target->pitch;
    std::uint64_t* mask = painted.data() + static_cast<size_t>(y + firstRow - clipTop) * wordsPerRow;
    for (int row = firstRow; row < endRow; ++row, from += stamp.width, onto += target->pitch, mask += wordsPerRow)
    {
        // Shown pixels that no stamp laid earlier has painted.
        std::uint64_t paint = stamp.shown[static_cast<size_t>(row)] & ~bitsFrom(mask, column);
        if (paint == 0)
            continue;
        setBitsFrom(mask, column, paint);
        Pixel* line = reinterpret_cast<Pixel*>(onto);
        for (; paint != 0; paint &= paint - 1)
        {
            // The lowest remaining bit is the pixel's column in the stamp, and paint &= paint - 1
            // then clears it. Margin bits keep x + i inside the clip.
            const int i = __builtin_ctzll(paint);
            line[x + i] = from[i];
        }
    }
}

#pragma once

#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

// Keyed pictures laid on a surface from the top one down, each pixel
// painted once: a picture paints only the pixels that no picture laid
// before it (above it) has painted. A keyed copy does not blend, so the
// result is the picture that drawing them from the bottom up with Blitter
// gives, while a crowd heaped on one spot costs little more than the
// pixels that show. Only pictures that Blitter copies directly, at most 64
// pixels wide, can be laid this way.
class TopDownPainter
{
public:
    // A frame of a picture ready to be laid: a copy of its pixels as
    // Blitter writes them, and for each row the pixels that are not the key.
    class Stamp
    {
    public:
        // False, and nothing to lay, when this area of the source cannot be
        // laid on the target this way: Blitter would not copy it directly,
        // it does not lie wholly inside the source, or it is too wide. The
        // stamp keeps no reference to the source.
        bool prepare(SDL_Surface* source, const SDL_Rect& area, const SDL_Surface* target);

    private:
        friend class TopDownPainter;

        int width = 0;
        int height = 0;
        int bytesPerPixel = 0;
        // Row after row, `width` pixels each.
        std::vector<std::uint8_t> pixels;
        // Per row, bit i for pixel i.
        std::vector<std::uint64_t> shown;
    };

    // Starts a layer on the target, within its clip rectangle, with nothing
    // painted. The target outlives the layer and is locked until finish().
    void begin(SDL_Surface* target);
    // Lays the stamp with its top-left corner at (x, y), under everything
    // laid since begin(). A stamp prepared for a target of another pixel
    // size lays nothing.
    void lay(const Stamp& stamp, const int& x, const int& y);
    void finish();

private:
    template <typename Pixel>
    void layRows(const Stamp& stamp, const int& x, const int& y);

    SDL_Surface* target = nullptr; // begin()'s; not owned
    int clipLeft = 0;
    int clipTop = 0;
    int clipWidth = 0;
    int clipHeight = 0;
    // One bit per pixel of the clip rectangle, set once painted, row after
    // row; each row has a margin of set bits on either side, so that a
    // stamp crossing the rectangle's edge paints nothing beyond it.
    std::vector<std::uint64_t> painted;
    int wordsPerRow = 0;
};

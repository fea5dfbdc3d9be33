#pragma once

#include <vector>

struct SDL_Surface;

// Copies of an image's surfaces converted to the pixel format of the surface
// they are drawn on, so that drawing a palettised frame on the screen is a
// plain copy (Blitter) instead of a conversion of every pixel on every frame.
// A copy is made on the first draw and only where it draws exactly what its
// surface would: no alpha channel, and a colour key that no other colour of
// the palette turns into. The image forgets a copy whenever it changes the
// surface's pixels or key.
class FormatCopies
{
public:
    FormatCopies() = default;
    ~FormatCopies();
    // Copies are made again on demand: a copied or moved-from holder starts
    // empty.
    FormatCopies(const FormatCopies&) {}
    FormatCopies& operator=(const FormatCopies& other);
    FormatCopies(FormatCopies&& other) noexcept;
    FormatCopies& operator=(FormatCopies&& other) noexcept;

    // What to draw in place of the image's surface number `index` (source)
    // onto the target: its copy in the target's format, or the source itself
    // when no copy can stand in for it.
    SDL_Surface* forTarget(const unsigned& index, SDL_Surface* source, const SDL_Surface* target);
    void forget(const unsigned& index);
    void forgetAll();

private:
    // The copy of `source` for targets of one format; no copy when none can
    // stand in for the source there.
    struct Entry
    {
        SDL_Surface* source = nullptr; // the image's; not owned
        SDL_Surface* copy = nullptr;   // owned
        unsigned bytesPerPixel = 0;
        unsigned redMask = 0, greenMask = 0, blueMask = 0;
    };

    static bool madeFor(const Entry& entry, const SDL_Surface* source, const SDL_Surface* target);
    static SDL_Surface* makeCopy(SDL_Surface* source, const SDL_Surface* target);

    std::vector<Entry> entries; // by surface index
};

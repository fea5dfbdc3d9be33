#pragma once

#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>

// Where a drawing actually puts pixels: it draws onto a surface like the
// screen, filled beforehand with a colour nothing in the game draws, and
// the rectangle around every pixel that changed is measured.
struct DrawnExtent
{
    // x1 and y1 are exclusive; an empty extent has x1 <= x0.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool within(const int& left, const int& top, const int& right, const int& bottom) const
    {
        return !empty() && x0 >= left && y0 >= top && x1 <= right && y1 <= bottom;
    }

    using Drawing = std::function<void(SDL_Surface*)>;

    // Around every pixel the drawing changed.
    static DrawnExtent of(const Drawing& draw)
    {
        return measure(draw, [](const Uint32& pixel, const Uint32& untouched, const Uint32&) {
            return pixel != untouched;
        });
    }

    // Around every pixel the drawing left in the colour it drew at (x, y).
    static DrawnExtent ofColourAt(const Drawing& draw, const int& x, const int& y)
    {
        return measure(
            draw, [](const Uint32& pixel, const Uint32&, const Uint32& wanted) { return pixel == wanted; }, x, y);
    }

private:
    static DrawnExtent measure(const Drawing& draw,
                               const std::function<bool(const Uint32&, const Uint32&, const Uint32&)>& counts,
                               const int& sampleX = 0, const int& sampleY = 0)
    {
        SDL_Surface* screen = GFX::getVideoSurface();
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> canvas(
            SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE), SDL_FreeSurface);
        const Uint32 untouched = SDL_MapRGB(canvas->format, 1, 254, 3);
        SDL_FillRect(canvas.get(), nullptr, untouched);
        draw(canvas.get());
        DrawnExtent extent;
        SDL_LockSurface(canvas.get());
        const Uint32 sample = pixel(canvas.get(), sampleX, sampleY);
        for (int y = 0; y < canvas->h; ++y)
            for (int x = 0; x < canvas->w; ++x)
                if (counts(pixel(canvas.get(), x, y), untouched, sample))
                {
                    extent.x0 = std::min(extent.x0, x);
                    extent.y0 = std::min(extent.y0, y);
                    extent.x1 = std::max(extent.x1, x + 1);
                    extent.y1 = std::max(extent.y1, y + 1);
                }
        SDL_UnlockSurface(canvas.get());
        return extent;
    }

    static Uint32 pixel(SDL_Surface* surface, const int& x, const int& y)
    {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const int bytes = surface->format->BytesPerPixel;
        Uint32 value = 0;
        std::copy(row + x * bytes, row + (x + 1) * bytes, reinterpret_cast<Uint8*>(&value));
        return value;
    }
};

inline std::ostream& operator<<(std::ostream& out, const DrawnExtent& extent)
{
    if (extent.empty())
        return out << "nothing drawn";
    return out << "(" << extent.x0 << ", " << extent.y0 << ") to (" << extent.x1 << ", " << extent.y1 << ")";
}

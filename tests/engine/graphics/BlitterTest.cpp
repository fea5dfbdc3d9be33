/*
 * Checks Blitter against SDL_BlitSurface in 32-bit and 16-bit modes. Identical pseudo-random
 * backgrounds are drawn on by each and compared byte for byte, across whole and partial source
 * areas, colour keys, target edges and clip rectangles. A third untouched copy shows whether
 * anything was drawn at all. A second fixture checks which surfaces copiesDirectly accepts, and
 * that the rest are still drawn.
 */
#include "engine/graphics/Blitter.h"

#include "tests/engine/graphics/DrawingFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <tuple>

namespace
{
// A surface in the screen's format.
SurfacePtr likeScreen(SDL_Surface* screen, const int& w, const int& h)
{
    // Copying the screen's depth and masks keeps the source and targets in one format, which
    // copiesDirectly requires.
    const SDL_PixelFormat* f = screen->format;
    return SurfacePtr(
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask));
}

// Raw pixel values from a small generator, every bit of them, so that the
// bits outside the colour channels are compared too.
void scramble(SDL_Surface* surface, unsigned seed)
{
    GFX::lockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
    {
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w * surface->format->BytesPerPixel; ++x)
        {
            // This is a linear congruential step that takes bits 16 to 23 as each byte. The same
            // seed always gives the same bytes, so surfaces scrambled with 99 start out identical.
            seed = seed * 1103515245u + 12345u;
            row[x] = static_cast<Uint8>(seed >> 16);
        }
    }
    GFX::unlockSurface(surface);
}

// Every third pixel of every other row takes the key's value.
void sprinkleKey(SDL_Surface* surface, const Uint32& key)
{
    GFX::lockSurface(surface);
    const int bytes = surface->format->BytesPerPixel;
    // Rows 0, 2, 4 and so on are keyed, and starting each at y % 3 shifts the keyed columns from
    // row to row.
    for (int y = 0; y < surface->h; y += 2)
        for (int x = y % 3; x < surface->w; x += 3)
            std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * bytes, &key, bytes);
    GFX::unlockSurface(surface);
}

bool sameBytes(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w * a->format->BytesPerPixel)) != 0)
            return false;
    return true;
}

struct BlitCase
{
    const char* name;
    bool keyed;
    bool withArea;
    SDL_Rect area;
    int x, y;
    bool clipped; // the target's clip rectangle is (7, 5, 30, 20)
    bool drawsSomething;
};

std::ostream& operator<<(std::ostream& out, const BlitCase& c)
{
    return out << c.name;
}

const int SOURCE_W = 37; // not a multiple of the pixels copied at a time
const int SOURCE_H = 19;
const int TARGET_W = 64;
const int TARGET_H = 48;
} // namespace

class BlitterTest : public VideoModeFixture,
                    public ::testing::WithParamInterface<std::tuple<int, BlitCase>>
{
protected:
    void SetUp() override { openMode(std::get<0>(GetParam())); }
};

// Drawn by Blitter and by SDL onto the same background, the targets match
// byte for byte: the same clipping, the same keyed-out pixels, the same
// values written.
TEST_P(BlitterTest, DrawsWhatSdlDraws)
{
    const BlitCase& c = std::get<1>(GetParam());
    SurfacePtr source = likeScreen(screen, SOURCE_W, SOURCE_H);
    scramble(source.get(), 7);
    if (c.keyed)
    {
        const Uint32 key = SDL_MapRGB(source->format, 255, 0, 255);
        sprinkleKey(source.get(), key);
        ASSERT_EQ(SDL_SetColorKey(source.get(), SDL_SRCCOLORKEY, key), 0);
    }
    // If Blitter handed this case to SDL, the byte comparison would prove nothing about Blitter's
    // own copy.
    ASSERT_TRUE(Blitter::copiesDirectly(source.get(), screen)) << "the case is about Blitter's own copy";

    SurfacePtr ours = likeScreen(screen, TARGET_W, TARGET_H);
    SurfacePtr sdls = likeScreen(screen, TARGET_W, TARGET_H);
    scramble(ours.get(), 99);
    scramble(sdls.get(), 99);
    if (c.clipped)
    {
        SDL_Rect clip = {7, 5, 30, 20};
        SDL_SetClipRect(ours.get(), &clip);
        SDL_SetClipRect(sdls.get(), &clip);
    }
    // Scrambled with the same seed but never drawn on, this is the reference for whether the blit
    // changed anything.
    SurfacePtr before = likeScreen(screen, TARGET_W, TARGET_H);
    scramble(before.get(), 99);

    SDL_Rect area = c.area;
    Blitter::blit(source.get(), c.withArea ? &area : nullptr, ours.get(), c.x, c.y);
    // SDL_BlitSurface takes only x and y from this rectangle for placement.
    SDL_Rect landing = {static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), 0, 0};
    SDL_BlitSurface(source.get(), c.withArea ? &area : nullptr, sdls.get(), &landing);

    EXPECT_TRUE(sameBytes(ours.get(), sdls.get()));
    // The nothing-drawn cases lie just outside: x = 64 is the target's width, y = -19 is minus the
    // source height. The clip rectangle spans x 7 to 36 and y 5 to 24, so (38, 26) misses it.
    EXPECT_NE(sameBytes(ours.get(), before.get()), c.drawsSomething) << "whether anything was drawn at all";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlitterTest,
    ::testing::Combine(
        ::testing::Values(32, 16),
        ::testing::Values(BlitCase{"Whole", false, false, {}, 3, 4, false, true},
                          BlitCase{"WholeKeyed", true, false, {}, 3, 4, false, true},
                          BlitCase{"OverTheTopLeftEdge", true, false, {}, -5, -3, false, true},
                          BlitCase{"OverTheBottomRightEdge", true, false, {}, 40, 35, false, true},
                          BlitCase{"Outside", true, false, {}, 64, 10, false, false},
                          BlitCase{"OutsideAbove", false, false, {}, 0, -19, false, false},
                          BlitCase{"AreaOfTheSource", true, true, {5, 2, 13, 9}, 10, 10, false, true},
                          BlitCase{"AreaPastTheSourceEdges", true, true, {-4, -2, 50, 30}, 10, 10, false, true},
                          BlitCase{"AreaPastTheEdgesUnkeyed", false, true, {-4, 6, 50, 30}, -2, 10, false, true},
                          BlitCase{"IntoTheClipRectangle", true, false, {}, 2, 1, true, true},
                          BlitCase{"AreaIntoTheClipRectangle", false, true, {1, 1, 30, 15}, 20, 15, true, true},
                          BlitCase{"OutsideTheClipRectangle", true, false, {}, 38, 26, true, false})),
    [](const ::testing::TestParamInfo<std::tuple<int, BlitCase>>& info) {
        // This yields names such as Whole_32bpp.
        return std::string(std::get<1>(info.param).name) + "_" + std::to_string(std::get<0>(info.param)) + "bpp";
    });

class BlitterChoiceTest : public VideoModeFixture
{
};

// Blending, a channel of alpha, a palette or another format stay with SDL.
TEST_F(BlitterChoiceTest, OnlySameFormatOpaqueSurfacesAreCopiedDirectly)
{
    SurfacePtr plain = likeScreen(screen, 4, 4);
    EXPECT_TRUE(Blitter::copiesDirectly(plain.get(), screen));
    // A surface is never copied directly onto itself.
    EXPECT_FALSE(Blitter::copiesDirectly(screen, screen)) << "onto itself";

    SurfacePtr blended = likeScreen(screen, 4, 4);
    SDL_SetAlpha(blended.get(), SDL_SRCALPHA, 128);
    EXPECT_FALSE(Blitter::copiesDirectly(blended.get(), screen));

    SurfacePtr alphaChannel = makeAlphaSurface(4, 4);
    EXPECT_FALSE(Blitter::copiesDirectly(alphaChannel.get(), screen));

    SurfacePtr palettised = makeSurface(4, 4, 8);
    EXPECT_FALSE(Blitter::copiesDirectly(palettised.get(), screen));

    // This 32-bit format has red in the low byte, unlike the screen this test expects, so the
    // formats differ.
    SurfacePtr otherOrder = SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF, 0xFF00, 0xFF0000, 0));
    EXPECT_FALSE(Blitter::copiesDirectly(otherOrder.get(), screen));

    // Still drawn, by SDL: a blue pixel of the other order lands blue.
    fillAll(otherOrder.get(), Colour(0, 0, 255));
    fillAll(screen, Colour(BLACK));
    // Even when the direct copy is refused, blit still draws the pixel and lands it at (1, 1)
    // only.
    Blitter::blit(otherOrder.get(), nullptr, screen, 1, 1);
    EXPECT_TRUE(shows(screen, 1, 1, Colour(0, 0, 255)));
    EXPECT_TRUE(shows(screen, 0, 0, Colour(BLACK)));
}

/*
 * Checks TopDownPainter against Blitter on scenes of colour-keyed sprite frames. Blitter draws the
 * placements in order, and the painter lays prepared Stamps for them in reverse order. Both must
 * give the same bytes at 32 and 16 bits, with and without a clip rectangle. The sheet and the
 * targets are filled with pseudo-random bytes, so any stray write or skipped pixel shows. A Stamp
 * is prepared for each frame, then the painter runs begin, one lay per placement, and finish;
 * prepare refuses some sources, and a refused stamp lays nothing.
 */
#include "engine/graphics/TopDownPainter.h"

#include "engine/graphics/Blitter.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A software surface with the screen's depth and channel masks, so its pixels have the screen's
// layout.
SurfacePtr likeScreen(SDL_Surface* screen, const int& w, const int& h)
{
    const SDL_PixelFormat* f = screen->format;
    return SurfacePtr(
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask));
}

unsigned nextValue(unsigned& seed)
{
    // A multiply-and-add step on an unsigned value, which wraps mod 2^32; only the bits from 16 up
    // are returned.
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
}

// Every bit of every pixel from a small generator, so that bits outside
// the colour channels are compared too.
void scramble(SDL_Surface* surface, unsigned seed)
{
    for (int y = 0; y < surface->h; ++y)
    {
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        // Writes w * BytesPerPixel bytes per row and leaves the pitch padding alone.
        for (int x = 0; x < surface->w * surface->format->BytesPerPixel; ++x)
            row[x] = static_cast<Uint8>(nextValue(seed));
    }
}

// A round blob of non-key pixels in each cell of a sheet, as the game's
// sprites have, with a few holes of key inside.
void cutBlobs(SDL_Surface* sheet, const int& cell, const Uint32& key)
{
    const int bytes = sheet->format->BytesPerPixel;
    const int radius = cell / 2;
    for (int y = 0; y < sheet->h; ++y)
        for (int x = 0; x < sheet->w; ++x)
        {
            // dx and dy are measured from the cell centre; with a cell of 16 the radius is 8, so a
            // corner such as (0, 0) gives 64 + 64 > 64 and is keyed.
            const int dx = x % cell - radius;
            const int dy = y % cell - radius;
            const bool outside = dx * dx + dy * dy > radius * radius;
            // A fixed pattern of holes wherever 7x + 3y is a multiple of 11.
            const bool hole = (x * 7 + y * 3) % 11 == 0;
            if (outside || hole)
                std::memcpy(static_cast<Uint8*>(sheet->pixels) + y * sheet->pitch + x * bytes, &key,
                            static_cast<size_t>(bytes));
        }
}

bool sameBytes(SDL_Surface* a, SDL_Surface* b)
{
    // Only w * BytesPerPixel bytes per row are compared, so pitch padding does not count; both
    // surfaces must have a's size.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w * a->format->BytesPerPixel)) != 0)
            return false;
    return true;
}

struct Placement
{
    int frame;
    int x, y;
};

// Each frame is a 16 x 16 cell, and the sheet holds 4 of them side by side.
const int CELL = 16;
const int FRAMES = 4;
} // namespace

class TopDownPainterTest : public DepthFixture
{
protected:
    void SetUp() override
    {
        // Opens the video mode first, because the sheet copies the screen's format.
        DepthFixture::SetUp();
        sheet = likeScreen(screen, CELL * FRAMES, CELL);
        scramble(sheet.get(), 5);
        const Uint32 key = SDL_MapRGB(sheet->format, 255, 0, 255);
        cutBlobs(sheet.get(), CELL, key);
        // With the key set, Blitter skips keyed pixels, and prepare is given the same keyed sheet.
        ASSERT_EQ(SDL_SetColorKey(sheet.get(), SDL_SRCCOLORKEY, key), 0);
    }

    SDL_Rect frameArea(const int& frame) const
    {
        // Frame n starts at x 16n and is 16 wide and 16 high.
        return {static_cast<Sint16>(frame * CELL), 0, CELL, CELL};
    }

    // The placements drawn with Blitter from the first to the last, and
    // laid by the painter from the last to the first, onto the same
    // background: the two pictures must be the same, byte for byte.
    void expectSamePicture(const std::vector<Placement>& scene, const SDL_Rect* clip)
    {
        SurfacePtr inTurn = likeScreen(screen, 96, 64);
        // Both targets get the same scrambled background from seed 77, so any difference comes
        // from the drawing.
        SurfacePtr topDown = likeScreen(screen, 96, 64);
        scramble(inTurn.get(), 77);
        scramble(topDown.get(), 77);
        SDL_Rect clipArea;
        if (clip)
        {
            clipArea = *clip;
            SDL_SetClipRect(inTurn.get(), &clipArea);
            SDL_SetClipRect(topDown.get(), &clipArea);
        }
        for (const Placement& p : scene)
        {
            SDL_Rect area = frameArea(p.frame);
            Blitter::blit(sheet.get(), &area, inTurn.get(), p.x, p.y);
        }
        std::vector<TopDownPainter::Stamp> stamps(FRAMES);
        for (int frame = 0; frame < FRAMES; ++frame)
            ASSERT_TRUE(stamps[static_cast<size_t>(frame)].prepare(sheet.get(), frameArea(frame), topDown.get()));
        TopDownPainter painter;
        painter.begin(topDown.get());
        // In reverse, the placement that Blitter drew last, the topmost, is given to the painter
        // first.
        for (auto p = scene.rbegin(); p != scene.rend(); ++p)
            painter.lay(stamps[static_cast<size_t>(p->frame)], p->x, p->y);
        painter.finish();
        EXPECT_TRUE(sameBytes(inTurn.get(), topDown.get()));
    }

    SurfacePtr sheet;
};

TEST_P(TopDownPainterTest, LaysThePictureThatDrawingFromTheBottomUpGives)
{
    const struct
    {
        const char* name;
        std::vector<Placement> scene;
    } cases[] = {
        {"one", {{1, 10, 10}}},
        {"a heap on one spot, frames alternating", {{0, 20, 20}, {1, 20, 20}, {0, 20, 20}, {2, 20, 20}}},
        {"overlapping by a pixel or two", {{0, 30, 30}, {1, 31, 30}, {2, 32, 31}, {3, 30, 32}, {0, 29, 29}}},
        {"over every edge", {{0, -8, -8}, {1, 88, -5}, {2, -15, 60}, {3, 90, 58}, {0, 40, -15}}},
        {"wholly outside", {{0, -16, 10}, {1, 96, 10}, {2, 10, -16}, {3, 10, 64}}},
    };
    for (const auto& c : cases)
    {
        // Tags any failure inside expectSamePicture with the case's name.
        SCOPED_TRACE(c.name);
        expectSamePicture(c.scene, nullptr);
    }
}

// A crowd of many layers at every offset of the 64-bit words, in a clip
// rectangle that starts and ends inside the words.
TEST_P(TopDownPainterTest, LaysACrowdInsideTheClipRectangleAsBlitterDraws)
{
    // A fixed seed gives the same crowd on every run.
    unsigned seed = 12;
    std::vector<Placement> crowd;
    for (int n = 0; n < 400; ++n)
    {
        const int frame = static_cast<int>(nextValue(seed) % FRAMES);
        // x runs from -20 to 99 and y from -20 to 69, so frames spread over and past every edge of
        // the 96 x 64 target.
        const int x = static_cast<int>(nextValue(seed) % 120) - 20;
        const int y = static_cast<int>(nextValue(seed) % 90) - 20;
        crowd.push_back({frame, x, y});
    }
    expectSamePicture(crowd, nullptr);
    // The clip covers x 5 to 75 and y 3 to 52.
    const SDL_Rect clip = {5, 3, 71, 50};
    expectSamePicture(crowd, &clip);
}

TEST_P(TopDownPainterTest, RefusesWhatBlitterDoesNotCopyDirectly)
{
    TopDownPainter::Stamp stamp;
    // A 16-pixel frame from the keyed sheet in the screen's format is accepted.
    EXPECT_TRUE(stamp.prepare(sheet.get(), frameArea(0), screen));

    SurfacePtr wide = likeScreen(screen, 65, 4);
    EXPECT_FALSE(stamp.prepare(wide.get(), {0, 0, 65, 4}, screen)) << "wider than 64 pixels";
    // A width of 64 is accepted, even starting at x 1.
    EXPECT_TRUE(stamp.prepare(wide.get(), {1, 0, 64, 4}, screen));

    // Starts at x 56, so its 16 columns run 8 past the edge of the 64-wide sheet.
    EXPECT_FALSE(stamp.prepare(sheet.get(), {static_cast<Sint16>(CELL * FRAMES - 8), 0, CELL, CELL}, screen))
        << "past the source's edge";
    EXPECT_FALSE(stamp.prepare(sheet.get(), {-1, 0, CELL, CELL}, screen)) << "before the source's edge";

    SurfacePtr blended = likeScreen(screen, CELL, CELL);
    SDL_SetAlpha(blended.get(), SDL_SRCALPHA, 128);
    // A surface with per-surface alpha is refused.
    EXPECT_FALSE(stamp.prepare(blended.get(), {0, 0, CELL, CELL}, screen));

    // A refused stamp lays nothing.
    SurfacePtr target = likeScreen(screen, 32, 32);
    scramble(target.get(), 3);
    SurfacePtr before = likeScreen(screen, 32, 32);
    scramble(before.get(), 3);
    TopDownPainter painter;
    painter.begin(target.get());
    // The stamp's last prepare, on the blended source, was refused, so laying it must leave the
    // scrambled target byte for byte as before.
    painter.lay(stamp, 4, 4);
    painter.finish();
    EXPECT_TRUE(sameBytes(target.get(), before.get()));
}

INSTANTIATE_TEST_SUITE_P(Depths, TopDownPainterTest, ::testing::Values(32, 16), depthName);

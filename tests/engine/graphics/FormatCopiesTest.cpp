#include "engine/graphics/FormatCopies.h"

#include "engine/graphics/Image.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
const int W = 23;
const int H = 11;

// An 8-bit picture whose pixels use the first `used` entries of the palette
// in turn; the other entries stay as given.
SurfacePtr palettised(const std::vector<SDL_Color>& palette, const int& used)
{
    SurfacePtr picture = makeSurface(W, H, 8);
    std::vector<SDL_Color> colours(palette);
    SDL_SetColors(picture.get(), colours.data(), 0, static_cast<int>(colours.size()));
    GFX::lockSurface(picture.get());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            static_cast<Uint8*>(picture->pixels)[y * picture->pitch + x] = static_cast<Uint8>((x + 3 * y) % used);
    GFX::unlockSurface(picture.get());
    return picture;
}

// 256 entries: a few distinct colours first, the rest black.
std::vector<SDL_Color> fewColours()
{
    std::vector<SDL_Color> palette(256, SDL_Color{0, 0, 0, 0});
    palette[1] = {200, 30, 40, 0};
    palette[2] = {10, 220, 90, 0};
    palette[3] = {60, 70, 250, 0};
    return palette;
}

SurfacePtr likeTarget(SDL_Surface* target)
{
    const SDL_PixelFormat* f = target->format;
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, target->w, target->h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                           f->Bmask, f->Amask));
}

bool sameBytes(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w * a->format->BytesPerPixel)) != 0)
            return false;
    return true;
}

// The image's frame 0 drawn at (5, 3) of the target, and the picture SDL
// draws from the same surface onto a copy of the target's background, are
// the same bytes.
::testing::AssertionResult drawsAsSdlDoes(Image& image, SDL_Surface* target)
{
    const Colour backdrop(0, 0, 160);
    fillAll(target, backdrop);
    SurfacePtr wanted = likeTarget(target);
    fillAll(wanted.get(), backdrop);
    SDL_Rect landing = {5, 3, 0, 0};
    SDL_BlitSurface(image.surfaces[0].first, nullptr, wanted.get(), &landing);
    if (countOtherThan(wanted.get(), backdrop) == 0)
        return ::testing::AssertionFailure() << "SDL draws nothing: no picture to compare";
    image.renderImage(0, target, 5, 3);
    if (!sameBytes(target, wanted.get()))
        return ::testing::AssertionFailure() << "the image draws another picture than SDL";
    return ::testing::AssertionSuccess();
}

// An image that owns the picture.
void adopt(Image& image, SurfacePtr picture)
{
    image.surfaces.emplace_back(picture.release(), false);
}
} // namespace

class FormatCopiesTest : public VideoModeFixture
{
};

TEST_F(FormatCopiesTest, PalettisedPictureIsCopiedInTheTargetsFormat)
{
    SurfacePtr picture = palettised(fewColours(), 4);
    FormatCopies copies;
    SDL_Surface* copy = copies.forTarget(0, picture.get(), screen);
    ASSERT_NE(copy, picture.get());
    EXPECT_EQ(copy->format->BitsPerPixel, screen->format->BitsPerPixel);
    EXPECT_EQ(copies.forTarget(0, picture.get(), screen), copy) << "made once";
    SurfacePtr sixteen = makeSurface(8, 8, 16);
    SDL_Surface* other = copies.forTarget(0, picture.get(), sixteen.get());
    EXPECT_EQ(other->format->BitsPerPixel, 16) << "a target of another format gets its own";
}

// What is already in the target's format, or carries alpha, is drawn as it
// is.
TEST_F(FormatCopiesTest, NoCopyWhereNoneHelps)
{
    FormatCopies copies;
    SurfacePtr same = SurfacePtr(SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE));
    EXPECT_EQ(copies.forTarget(0, same.get(), screen), same.get());
    SurfacePtr alpha = makeAlphaSurface(4, 4);
    EXPECT_EQ(copies.forTarget(1, alpha.get(), screen), alpha.get());
    SurfacePtr picture = palettised(fewColours(), 4);
    SDL_SetAlpha(picture.get(), SDL_SRCALPHA, 100);
    EXPECT_EQ(copies.forTarget(2, picture.get(), screen), picture.get()) << "blended";
}

// SDL keys a palettised picture by index. The copy is keyed by colour, so
// it only stands in when no other entry in use has the key's colour; SDL_ttf
// leaves its unused entries black, the colour of its key.
TEST_F(FormatCopiesTest, KeyedPaletteIsCopiedUnlessAnEntryInUseLooksLikeTheKey)
{
    Image glyphLike;
    adopt(glyphLike, palettised(fewColours(), 4));
    SDL_SetColorKey(glyphLike.surfaces[0].first, SDL_SRCCOLORKEY, 0);
    FormatCopies copies;
    EXPECT_NE(copies.forTarget(0, glyphLike.surfaces[0].first, screen), glyphLike.surfaces[0].first);
    EXPECT_TRUE(drawsAsSdlDoes(glyphLike, screen));

    std::vector<SDL_Color> lookalike = fewColours();
    lookalike[2] = lookalike[0];
    Image twin;
    adopt(twin, palettised(lookalike, 4));
    SDL_SetColorKey(twin.surfaces[0].first, SDL_SRCCOLORKEY, 0);
    EXPECT_EQ(copies.forTarget(1, twin.surfaces[0].first, screen), twin.surfaces[0].first);
    EXPECT_TRUE(drawsAsSdlDoes(twin, screen)) << "entry 2 shows black";
}

class FormatCopiesDepthTest : public DepthFixture
{
};

// Whatever is done to the picture afterwards, the image draws it as SDL
// draws the picture itself: a copy made before is not used again.
TEST_P(FormatCopiesDepthTest, ImageDrawsTheCurrentPicture)
{
    Image image;
    adopt(image, palettised(fewColours(), 4));
    EXPECT_TRUE(drawsAsSdlDoes(image, screen)) << "plain";
    ASSERT_EQ(image.setTransparentColour(0, Colour(200, 30, 40)), 0);
    EXPECT_TRUE(drawsAsSdlDoes(image, screen)) << "keyed on red";
    ASSERT_EQ(image.setTransparentColour(0, Colour(10, 220, 90)), 0);
    EXPECT_TRUE(drawsAsSdlDoes(image, screen)) << "keyed on green instead";
    image.toGreyScale();
    EXPECT_TRUE(drawsAsSdlDoes(image, screen)) << "in grey";
    SurfacePtr other = makeSurface(40, 30, GetParam() == 32 ? 16 : 32);
    EXPECT_TRUE(drawsAsSdlDoes(image, other.get())) << "onto a surface of another format";
    EXPECT_TRUE(drawsAsSdlDoes(image, screen)) << "and back";
    Image copy(image);
    EXPECT_TRUE(drawsAsSdlDoes(copy, screen)) << "a copy of the image";
}

INSTANTIATE_TEST_SUITE_P(Depths, FormatCopiesDepthTest, ::testing::Values(32, 16), depthName);

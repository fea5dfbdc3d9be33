/*
 * Tests Image: loading single pictures and sprite sheets, colour keys taken from the top-left
 * pixel, per-pixel alpha, copying and surface sharing, and rendering with alpha, zoom and
 * rotation, plus grey scale. The tests check sheet cutting through Cell values built from
 * clipAreas. Depth-sensitive cases run at 32 and 16 bits through DepthFixture. KEY, BODY and
 * BACKDROP differ from each other, so a rendered pixel shows where it came from.
 */
#include "engine/graphics/Image.h"

#include "engine/core/ErrorHandler.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <vector>

class ImageTest : public VideoModeFixture
{
};

namespace
{
const Colour KEY(255, 0, 255);
const Colour BODY(200, 40, 10);
const Colour BACKDROP(0, 0, 160);

struct Cell
{
    int x, y, w, h;
};

struct SheetCase
{
    const char* name;
    int width, height;
    unsigned xTiles, yTiles, skip, count;
    std::vector<Cell> frames;
};

std::vector<Cell> framesOf(const Image& image)
{
    std::vector<Cell> cells;
    for (const SDL_Rect& area : image.clipAreas)
        cells.push_back({area.x, area.y, area.w, area.h});
    return cells;
}

// Declared beside Cell in the same namespace, so argument-dependent lookup finds this operator and
// the printer when gtest compares and prints vectors of Cell.
bool operator==(const Cell& a, const Cell& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::ostream& operator<<(std::ostream& out, const Cell& c)
{
    return out << "{" << c.x << "," << c.y << "," << c.w << "," << c.h << "}";
}

// A magenta picture with a solid block of BODY at (1, 1), 2 x 2.
SurfacePtr keyedPicture(const int& w, const int& h)
{
    SurfacePtr picture = makeSurface(w, h);
    fillAll(picture.get(), KEY);
    fillArea(picture.get(), 1, 1, 2, 2, BODY);
    return picture;
}
} // namespace

class ImageSheetTest : public VideoModeFixture, public ::testing::WithParamInterface<SheetCase>
{
};

TEST_P(ImageSheetTest, CutsCellsInRowsIncludingTheLeftoverStrip)
{
    const SheetCase& c = GetParam();
    SurfacePtr sheet = makeSurface(c.width, c.height);
    Image image;
    ASSERT_EQ(image.loadImageSheet(sheet.get(), c.xTiles, c.yTiles, c.skip, c.count), TARNIK_OK);
    EXPECT_TRUE(image.sheet);
    EXPECT_EQ(image.size(), c.frames.size());
    EXPECT_EQ(framesOf(image), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ImageSheetTest,
    ::testing::Values(
        SheetCase{"Even", 64, 16, 4, 1, 0, 0, {{0, 0, 16, 16}, {16, 0, 16, 16}, {32, 0, 16, 16}, {48, 0, 16, 16}}},
        // The 1-pixel strip at x 63 is a fourth cell, past the count of 3.
        SheetCase{"Leftover", 64, 16, 3, 1, 0, 0, {{0, 0, 21, 16}, {21, 0, 21, 16}, {42, 0, 21, 16}}},
        // The strip starts a cell in every row, so row 1 begins at cell 4.
        SheetCase{"LeftoverShiftsRows",
                  64,
                  32,
                  3,
                  2,
                  0,
                  0,
                  {{0, 0, 21, 16}, {21, 0, 21, 16}, {42, 0, 21, 16}, {63, 0, 21, 16}, {0, 16, 21, 16},
                   {21, 16, 21, 16}}},
        SheetCase{"SkipAndCount", 64, 32, 4, 2, 2, 3, {{32, 0, 16, 16}, {48, 0, 16, 16}, {0, 16, 16, 16}}},
        SheetCase{"SkipRest", 64, 32, 4, 2, 5, 0, {{16, 16, 16, 16}, {32, 16, 16, 16}, {48, 16, 16, 16}}},
        // More frames asked for than cells: the surplus stays empty.
        SheetCase{"CountBeyondCells", 32, 16, 2, 1, 1, 3, {{16, 0, 16, 16}, {0, 0, 0, 0}, {0, 0, 0, 0}}}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

TEST_F(ImageTest, SheetFromFileIsKeyedAndCut)
{
    const std::string path = saveBmp(keyedPicture(64, 16).get(), files.file("sheet.bmp"));
    Image image;
    ASSERT_EQ(image.loadImageSheet(path, 3, 1), TARNIK_OK);
    EXPECT_EQ(framesOf(image), (std::vector<Cell>{{0, 0, 21, 16}, {21, 0, 21, 16}, {42, 0, 21, 16}}));
    // Width and height report one cell, not the whole sheet.
    EXPECT_EQ(image.getWidth(), 21);
    EXPECT_EQ(image.getHeight(), 16);
    EXPECT_TRUE(image.transparentColour.isEqual(255, 0, 255, 255));
}

TEST_F(ImageTest, SheetWithNoTilesIsRefusedInsteadOfDividingByZero)
{
    SurfacePtr sheet = makeSurface(8, 8);
    Image image;
    // No columns, and 9 columns over 8 pixels, which gives cells of width 0, are both refused
    // before anything is stored.
    EXPECT_EQ(image.loadImageSheet(sheet.get(), 0, 1, 0, 0), TARNIK_INVALID_INDEX);
    EXPECT_EQ(image.loadImageSheet(sheet.get(), 9, 1, 0, 0), TARNIK_INVALID_INDEX);
    EXPECT_FALSE(image.sheet);
    EXPECT_TRUE(image.clipAreas.empty());
}

class ImageDepthTest : public DepthFixture
{
};

TEST_P(ImageDepthTest, KeyComesFromTheTopLeftPixel)
{
    // Body pixels are at (1, 1) to (2, 2), so at (10, 20) the corners (10, 20) and (13, 23) must
    // show the backdrop.
    const std::string path = saveBmp(keyedPicture(4, 4).get(), files.file("keyed.bmp"));
    Image image;
    ASSERT_EQ(image.loadImage(path), TARNIK_OK);
    EXPECT_TRUE(image.transparentColour.isEqual(255, 0, 255, 255));
    EXPECT_EQ(image.surfaces[0].first->format->BitsPerPixel, GetParam()) << "converted to the display's format";

    fillAll(screen, BACKDROP);
    image.renderImage(0, screen, 10, 20);
    EXPECT_TRUE(shows(screen, 10, 20, BACKDROP));
    EXPECT_TRUE(shows(screen, 13, 23, BACKDROP));
    EXPECT_TRUE(shows(screen, 11, 21, BODY));
    EXPECT_TRUE(shows(screen, 12, 22, BODY));
}

TEST_P(ImageDepthTest, PictureWithAlphaChannelKeepsItAndGetsNoKey)
{
    std::vector<Colour> pixels(4 * 4, Colour(255, 0, 255, 255));
    // The index is y * 4 + x.
    pixels[5] = Colour(250, 250, 250, 0);  // (1, 1): fully transparent
    pixels[6] = Colour(255, 255, 255, 255); // (2, 1): opaque white
    const std::string path = saveTga(pixels, 4, 4, files.file("alpha.tga"));
    Image image;
    ASSERT_EQ(image.loadImage(path), TARNIK_OK);
    // Alpha 0 in the transparent colour is how a picture with its own alpha records that no key is
    // set.
    EXPECT_EQ(image.transparentColour.alpha, 0);
    EXPECT_FALSE(image.surfaces[0].first->flags & SDL_SRCCOLORKEY);

    fillAll(screen, BACKDROP);
    image.renderImage(0, screen, 0, 0);
    EXPECT_TRUE(shows(screen, 0, 0, KEY)) << "magenta is not keyed out";
    EXPECT_TRUE(shows(screen, 1, 1, BACKDROP));
    EXPECT_TRUE(shows(screen, 2, 1, Colour(WHITE)));
}

TEST_P(ImageDepthTest, CopyOwnsItsSurfacesAndDrawsAlone)
{
    const std::string path = saveBmp(keyedPicture(4, 4).get(), files.file("keyed.bmp"));
    Image copy;
    {
        Image original;
        ASSERT_EQ(original.loadImage(path), TARNIK_OK);
        // The original is destroyed before the copy draws, so the copy must own different surfaces
        // that keep the colour key.
        copy = original;
        EXPECT_NE(copy.surfaces[0].first, original.surfaces[0].first);
    }
    EXPECT_EQ(copy.surfaces[0].first->format->BitsPerPixel, GetParam());
    fillAll(screen, BACKDROP);
    copy.renderImage(0, screen, 0, 0);
    EXPECT_TRUE(shows(screen, 0, 0, BACKDROP)) << "the copy keeps the colour key";
    EXPECT_TRUE(shows(screen, 1, 1, BODY));
}

// Runs each ImageDepthTest case at 32 and at 16 bits.
INSTANTIATE_TEST_SUITE_P(Depths, ImageDepthTest, ::testing::Values(32, 16), depthName);

TEST_F(ImageTest, CopyKeepsPerPixelAlpha)
{
    std::vector<Colour> pixels(2 * 1, Colour(255, 255, 255, 0));
    pixels[1] = Colour(255, 255, 255, 255);
    Image original;
    ASSERT_EQ(original.loadImage(saveTga(pixels, 2, 1, files.file("alpha.tga"))), TARNIK_OK);
    Image copy(original);
    fillAll(screen, BACKDROP);
    copy.renderImage(0, screen, 0, 0);
    EXPECT_TRUE(shows(screen, 0, 0, BACKDROP));
    EXPECT_TRUE(shows(screen, 1, 0, Colour(WHITE)));
}

TEST_F(ImageTest, SharedSurfacesStaySharedAndAreNeverFreed)
{
    SurfacePtr sheet = makeSurface(32, 16);
    {
        Image image;
        ASSERT_EQ(image.loadImageSheet(sheet.get(), 2, 1, 0, 0), TARNIK_OK);
        // A sheet cut from a caller's surface is marked shared; the copy points at that same
        // surface.
        EXPECT_TRUE(image.getSurfaceSharing(-1));
        Image copy(image);
        EXPECT_EQ(copy.surfaces[0].first, sheet.get());
        EXPECT_TRUE(copy.getSurfaceSharing(0));
        // clear drops the frames and the sheet flag without freeing the shared surface.
        image.clear();
        EXPECT_EQ(image.size(), 0u);
        EXPECT_FALSE(image.sheet);
    }
    // Still ours: freeing it at the end of the test must be its only free.
    EXPECT_EQ(sheet->w, 32);
}

TEST_F(ImageTest, SharingFlagsByIndex)
{
    const std::string path = saveBmp(makeSurface(2, 2).get(), files.file("plain.bmp"));
    Image image;
    ASSERT_EQ(image.loadImage(path), TARNIK_OK);
    // Loading a second time adds a second surface, so indices 0 and 1 exist.
    ASSERT_EQ(image.loadImage(path), TARNIK_OK);
    EXPECT_FALSE(image.getSurfaceSharing(-1));
    image.setSurfaceSharing(true, 1);
    EXPECT_TRUE(image.getSurfaceSharing(-1));
    EXPECT_FALSE(image.getSurfaceSharing(0));

    ::testing::internal::CaptureStdout();
    // Out-of-range indices print an error to stdout, and reading one returns false.
    image.setSurfaceSharing(true, 2);
    EXPECT_FALSE(image.getSurfaceSharing(5));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Error: Trying to access out of bounds index in Image::setSurfaceSharing(2)\n"
              "Error: Trying to access out of bounds index in Image::getSurfaceSharing(5)\n");
    image.setSurfaceSharing(false, 1); // give it back so it is freed
}

TEST_F(ImageTest, NothingIsDrawnWithAlphaZeroOrAFrameOutside)
{
    const std::string path = saveBmp(keyedPicture(4, 4).get(), files.file("keyed.bmp"));
    Image image;
    ASSERT_EQ(image.loadImage(path), TARNIK_OK);
    fillAll(screen, BACKDROP);
    // The image has only frame 0, so frame 1 draws nothing, and alpha 0 draws nothing either.
    image.renderImage(1, screen, 0, 0);
    image.setAlpha(0);
    image.renderImage(0, screen, 0, 0);
    EXPECT_EQ(countOtherThan(screen, BACKDROP), 0);
}

TEST_F(ImageTest, AlphaBlendsTheWholeImage)
{
    SurfacePtr white = makeSurface(2, 2);
    fillAll(white.get(), Colour(BLACK));
    fillArea(white.get(), 1, 1, 1, 1, Colour(WHITE));
    Image image;
    ASSERT_EQ(image.loadImage(saveBmp(white.get(), files.file("white.bmp"))), TARNIK_OK);
    image.setAlpha(128);
    fillAll(screen, Colour(BLACK));
    image.renderImage(0, screen, 0, 0);
    const Colour blended = pixelAt(screen, 1, 1);
    // 128 of white over black is about 128; the margin of 2 allows for rounding in the blend.
    EXPECT_NEAR(blended.red, 128, 2);
    EXPECT_NEAR(blended.blue, 128, 2);
}

TEST_F(ImageTest, FailedLoadLeavesTheImageAsItWas)
{
    Image image;
    // Each loader returns the error and leaves the image with no surfaces and no key.
    EXPECT_EQ(image.loadImage(files.file("missing.png")), TARNIK_UNABLE_TO_OPEN_IMAGE);
    EXPECT_EQ(image.loadImageNoKey(files.file("missing.png")), TARNIK_UNABLE_TO_OPEN_IMAGE);
    EXPECT_EQ(image.loadImageSheet(files.file("missing.png"), 2, 2), TARNIK_UNABLE_TO_OPEN_IMAGE);
    EXPECT_EQ(image.size(), 0u);
    EXPECT_EQ(image.transparentColour.alpha, 0);
}

TEST_F(ImageTest, KeyingAnotherPixelAndBadIndices)
{
    const std::string path = saveBmp(keyedPicture(4, 4).get(), files.file("keyed.bmp"));
    Image image;
    ASSERT_EQ(image.loadImage(path), TARNIK_OK);
    // Keys the colour at pixel (1, 1), BODY, as stored in the screen's format. Frame 1 and x 4 are
    // both out of range for a single 4x4 picture.
    EXPECT_EQ(image.setTransparentColour(0, Vector2di(1, 1)), TARNIK_OK);
    EXPECT_TRUE(sameRgb(image.transparentColour, throughFormat(screen, BODY)));
    EXPECT_EQ(image.setTransparentColour(1, Vector2di(0, 0)), TARNIK_INVALID_INDEX);
    EXPECT_EQ(image.setTransparentColour(0, Vector2di(4, 0)), TARNIK_INVALID_INDEX);

    fillAll(screen, BACKDROP);
    image.renderImage(0, screen, 0, 0);
    EXPECT_TRUE(shows(screen, 0, 0, KEY));
    EXPECT_TRUE(shows(screen, 1, 1, BACKDROP));
}

TEST_F(ImageTest, ZoomKeepsTheFrameCentredOnItsSpot)
{
    SurfacePtr picture = makeSurface(4, 2);
    fillAll(picture.get(), KEY);
    fillArea(picture.get(), 1, 0, 2, 2, BODY);
    Image image;
    ASSERT_EQ(image.loadImageSheet(saveBmp(picture.get(), files.file("zoom.bmp")), 2, 1), TARNIK_OK);
    image.scale = Vector2df(2.0f, 2.0f);
    fillAll(screen, BACKDROP);
    // Frame 1 is the 2x2 cell at x 2: body on its left column. Zoomed to
    // 4x4 it is moved back by 1 pixel to stay centred.
    image.renderImage(1, screen, 10, 10);
    // Body covers x 2 of the picture. Doubled, it becomes a column 2 wide and 4 tall, drawn at x 9
    // to 10 and y 9 to 12: 8 pixels.
    EXPECT_TRUE(shows(screen, 9, 9, BODY));
    EXPECT_TRUE(shows(screen, 10, 12, BODY));
    EXPECT_TRUE(shows(screen, 11, 9, BACKDROP)) << "keyed half of the cell";
    EXPECT_TRUE(shows(screen, 8, 9, BACKDROP));
    EXPECT_EQ(countOtherThan(screen, BACKDROP), 8);
}

TEST_F(ImageTest, RotatedCornersOfAKeyedImageStayTransparent)
{
    SurfacePtr picture = makeSurface(8, 8);
    fillAll(picture.get(), KEY);
    fillArea(picture.get(), 1, 1, 6, 6, BODY);
    Image image;
    ASSERT_EQ(image.loadImage(saveBmp(picture.get(), files.file("square.bmp"))), TARNIK_OK);
    // Rotation by 45 degrees adds corners outside the original square, which must show the
    // backdrop, and no magenta may show anywhere.
    image.angle = 45.0f;
    fillAll(screen, BACKDROP);
    image.renderImage(0, screen, 100, 100);
    EXPECT_TRUE(shows(screen, 103, 103, BODY)) << "centre";
    const Colour corner = pixelAt(screen, 98, 98);
    EXPECT_TRUE(sameRgb(corner, throughFormat(screen, BACKDROP))) << "corner drawn";
    EXPECT_EQ(countOtherThan(screen, KEY), 320 * 240) << "no key colour shows";
}

TEST_F(ImageTest, GreyScaleReplacesEveryPixel)
{
    SurfacePtr picture = makeSurface(2, 1);
    fillArea(picture.get(), 0, 0, 1, 1, Colour(255, 0, 0));
    fillArea(picture.get(), 1, 0, 1, 1, Colour(WHITE));
    Image image;
    ASSERT_EQ(image.loadImageNoKey(saveBmp(picture.get(), files.file("grey.bmp"))), TARNIK_OK);
    // One surface loaded without a key and one with a key, so the loop checks that toGreyScale
    // converts both kinds; the expected greys pass through each surface's own format.
    ASSERT_EQ(image.loadImage(saveBmp(picture.get(), files.file("grey2.bmp"))), TARNIK_OK);
    image.toGreyScale();
    for (const auto& entry : image.surfaces)
    {
        EXPECT_TRUE(sameRgb(pixelAt(entry.first, 0, 0), throughFormat(entry.first, Colour(84, 84, 84))));
        EXPECT_TRUE(sameRgb(pixelAt(entry.first, 1, 0), throughFormat(entry.first, Colour(252, 252, 252))));
    }
}

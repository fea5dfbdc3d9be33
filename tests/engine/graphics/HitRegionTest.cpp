/*
 * Checks HitRegion against an open video mode, with an 8x8 image keyed by a chosen colour and one
 * black pixel at (5, 5). The expectations cover how hitTest walks the region under an offset, how
 * points outside the image read, how colours are clamped to the region, and the red outline that
 * render draws.
 */
#include "engine/graphics/HitRegion.h"

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/Image.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <gtest/gtest.h>

class HitRegionTest : public VideoModeFixture
{
protected:
    void SetUp() override
    {
        VideoModeFixture::SetUp();
        // Made again now that the video mode is open.
        region = HitRegion();
    }

    // An 8 x 8 white picture keyed white with one black pixel at (5, 5).
    void loadTarget(const Colour& keyColour)
    {
        SurfacePtr picture = makeSurface(8, 8);
        fillAll(picture.get(), keyColour);
        fillArea(picture.get(), 5, 5, 1, 1, Colour(BLACK));
        // A failing ASSERT in this helper returns only from the helper, not from the test.
        ASSERT_EQ(image.loadImage(saveBmp(picture.get(), files.file("target.bmp"))), TARNIK_OK);
    }

    Image image;
    HitRegion region;
};

TEST_F(HitRegionTest, FindsBlackPixelsInsideTheRegion)
{
    loadTarget(Colour(WHITE));
    region.setRegion(2, 2, 3, 3);
    EXPECT_TRUE(region.hitTest(image, 0, 0)) << "the walk includes x + width and y + height";
    // These results need the offset to move the walk the opposite way: (1, 0) covers columns 1 to
    // 4 and misses 5, while (-1, -1) covers 3 to 6.
    EXPECT_FALSE(region.hitTest(image, 1, 0));
    EXPECT_TRUE(region.hitTest(image, -1, -1));
    // The centre of (2, 2, 3, 3) is (3, 3), which is white; the centre of (4, 4, 3, 3) is (5, 5),
    // the black pixel.
    EXPECT_TRUE(region.getCentreColour(image).isEqual(255, 255, 255, 255));
    EXPECT_TRUE(region.getColour(image, 9, 9).isEqual(255, 255, 255, 255)) << "clamped to (4, 4)";
    region.setRegion(4, 4, 3, 3);
    EXPECT_TRUE(region.getCentreColour(image).isEqual(0, 0, 0, 255));
}

TEST_F(HitRegionTest, PointsOutsideTheImageReadAsItsTransparentColour)
{
    loadTarget(Colour(BLACK));
    region.setRegion(20, 20, 2, 2);
    EXPECT_TRUE(region.hitTest(image, 0, 0)) << "a black key makes the outside solid";
    EXPECT_TRUE(region.getCentreColour(image).isEqual(0, 0, 0, 255));

    Image unloaded;
    // An unloaded image's transparent colour has alpha 0, so an outside point does not read as
    // opaque black.
    EXPECT_FALSE(region.hitTest(unloaded, 0, 0)) << "no key in force: alpha 0 is not black";
}

TEST_F(HitRegionTest, OutlineIsARedFrame)
{
    region.setRegion(10, 10, 4, 4);
    fillAll(screen, Colour(BLACK));
    region.render(screen);
    EXPECT_TRUE(shows(screen, 10, 10, Colour(RED)));
    EXPECT_TRUE(shows(screen, 11, 11, Colour(BLACK)));
    // A 4x4 outline has 16 - 4 = 12 pixels, and its inside stays black.
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 12);
}

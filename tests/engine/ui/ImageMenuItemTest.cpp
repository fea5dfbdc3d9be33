/*
 * Tests an image entry: it draws its picture when not selected, its selection picture when
 * selected, and nothing when selected with no selection picture. A failed selection load still
 * leaves an empty selection picture in place.
 */
#include "engine/ui/ImageMenuItem.h"

#include "tests/engine/ui/MenuFixture.h"

#include <gtest/gtest.h>

class ImageMenuItemTest : public MenuFixture
{
};

TEST_F(ImageMenuItemTest, SelectedShowsItsSelectionPictureOrNothing)
{
    ImageMenuItem item;
    // A black corner keys the border out; the rest is the picture's colour.
    SurfacePtr picture = makeSurface(6, 4);
    fillArea(picture.get(), 1, 0, 5, 4, Colour(GREEN));
    ASSERT_EQ(item.image.loadImage(saveBmp(picture.get(), files.file("normal.bmp"))), TARNIK_OK);
    // 30.5 plus offset 5 puts the key column at x 35, with the fraction dropped, so green starts
    // at 36.
    item.setPosition(Vector2df(30.5f, 40.0f));
    item.horizontalOffset = 5;

    SurfacePtr surface = canvas();
    item.render(surface.get());
    EXPECT_TRUE(shows(surface.get(), 36, 40, Colour(GREEN)));
    // 20 is the five green columns times four rows.
    EXPECT_EQ(countOtherThan(surface.get(), Colour(BLACK)), 20);

    item.isSelected = true;
    surface = canvas();
    item.render(surface.get());
    EXPECT_EQ(countOtherThan(surface.get(), Colour(BLACK)), 0) << "no selection picture: nothing";

    // The same surface is recoloured orange and saved under a second name for the selection
    // picture.
    fillArea(picture.get(), 1, 0, 5, 4, Colour(ORANGE));
    ASSERT_EQ(item.loadSelection(saveBmp(picture.get(), files.file("selected.bmp"))), TARNIK_OK);
    surface = canvas();
    item.render(surface.get());
    EXPECT_TRUE(shows(surface.get(), 36, 40, Colour(ORANGE)));
    // The size stays the 6 x 4 of the pictures.
    EXPECT_EQ(item.getDimensions(), Vector2di(6, 4));
}

TEST_F(ImageMenuItemTest, FailedSelectionLoadKeepsTheEmptySelectionPicture)
{
    ImageMenuItem item;
    EXPECT_EQ(item.loadSelection(files.file("missing.bmp")), TARNIK_UNABLE_TO_OPEN_IMAGE);
    // The selection picture object exists even though loading failed, and it holds nothing.
    ASSERT_NE(item.selectionImage, nullptr);
    EXPECT_EQ(item.selectionImage->size(), 0u);
}

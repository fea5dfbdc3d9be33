/*
 * Tests an entry that joins an animated picture with a text label, in most checks side by side
 * with ImageStringMenuItem. Its size is the larger of picture and text on each axis. The text sits
 * at the corner until it is centred over the picture or indented from the corner. Selection set on
 * the entry reaches both parts on update and is drawn by both.
 */
#include "engine/ui/AnimationStringMenuItem.h"

#include "engine/ui/ImageStringMenuItem.h"
#include "tests/engine/ui/MenuFixture.h"

#include <gtest/gtest.h>

// A 60 x 20 button and a text of 48 x 16 (eight letters at 12 points).
class AnimationStringMenuItemTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // When the base fixture has skipped for a missing font, the rest of the setup is left out.
        if (IsSkipped())
            return;
        ASSERT_EQ(small.loadFont(FONT, 12), TARNIK_OK);
        // These checks pin the sizes the later arithmetic rests on: a 48 x 9 label on a 60 x 20
        // button.
        ASSERT_EQ(small.getDimensions(LABEL), Vector2di(48, 9));
        button = solidPicture("button.bmp", 60, 20, Colour(BLUE));
    }

    const std::string LABEL = "Strength";
    Text small;
    std::string button;
};

TEST_F(AnimationStringMenuItemTest, MeasuresTheLargerOfBothParts)
{
    AnimationStringMenuItem item;
    item.textPart.font = &small;
    item.textPart.text = LABEL;
    ASSERT_EQ(item.loadFrame(button), TARNIK_OK);
    // Each axis takes the larger part: 60 x 20 against 48 x 9 gives 60 x 20, and the doubled
    // label, 96 wide, gives 96 x 20.
    EXPECT_EQ(item.getDimensions(), Vector2di(60, 20));
    item.textPart.text = "StrengthStrength";
    EXPECT_EQ(item.getDimensions(), Vector2di(96, 20));
}

TEST_F(AnimationStringMenuItemTest, TextStartsAtTheCornerUntilCentredOrIndented)
{
    AnimationStringMenuItem animated;
    ImageStringMenuItem still;
    animated.textPart.font = &small;
    still.textPart.font = &small;
    animated.textPart.text = LABEL;
    still.textPart.text = LABEL;
    ASSERT_EQ(animated.loadFrame(button), TARNIK_OK);
    ASSERT_EQ(still.imagePart.image.loadImage(button), TARNIK_OK);
    animated.setPosition(Vector2df(10.0f, 30.0f));
    still.setPosition(Vector2df(10.0f, 30.0f));
    EXPECT_EQ(animated.textPart.position, Vector2df(10.0f, 30.0f));

    // x = trunc((60 - 48) * 0.5) + 2 + 10, y = trunc((20 - 9) * 0.5) + 30
    animated.centreText(2);
    still.centreText(2);
    EXPECT_EQ(animated.textPart.position, Vector2df(18.0f, 35.0f));
    // Both kinds of entry place the text the same way.
    EXPECT_EQ(still.textPart.position, Vector2df(18.0f, 35.0f));

    // Indented: on the line of the corner, whatever centring did before.
    animated.indentText(3);
    still.indentText(3);
    // Indenting by 3 gives x 10 + 3 = 13 and puts y back on the corner's 30.
    EXPECT_EQ(animated.textPart.position, Vector2df(13.0f, 30.0f));
    EXPECT_EQ(still.textPart.position, Vector2df(13.0f, 30.0f));
}

TEST_F(AnimationStringMenuItemTest, SelectionReachesBothParts)
{
    AnimationStringMenuItem item;
    item.textPart.font = font.get();
    item.textPart.text = "Go";
    item.textPart.selectionColour = Colour(YELLOW);
    ASSERT_EQ(item.loadFrame(button), TARNIK_OK);
    // Black at the corner is the key; the rest of the lit button is red.
    SurfacePtr lit = makeSurface(60, 20);
    // Column 0 stays black as the key, so the lit button shows red from x 1.
    fillArea(lit.get(), 1, 0, 59, 20, Colour(RED));
    ASSERT_EQ(item.loadSelectionFrame(saveBmp(lit.get(), files.file("lit.bmp"))), TARNIK_OK);
    item.setPosition(Vector2df(0.0f, 0.0f));
    item.isSelected = true;
    item.update();
    // A single update copies isSelected into both parts.
    EXPECT_TRUE(item.animationPart.isSelected);
    EXPECT_TRUE(item.textPart.isSelected);

    SurfacePtr surface = canvas();
    item.render(surface.get());
    // The lit button, with "- Go -" in the selection colour over it.
    SurfacePtr wanted = canvas();
    fillArea(wanted.get(), 1, 0, 59, 20, Colour(RED));
    reference->setColour(Colour(YELLOW));
    reference->setPosition(0, 0);
    // The text was neither centred nor indented, so the framed label sits at the corner, 0, 0.
    reference->print(wanted.get(), "- Go -");
    EXPECT_TRUE(sameDrawing(surface.get(), wanted.get()));
}

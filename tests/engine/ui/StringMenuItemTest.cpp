/*
 * Tests how a text entry draws and measures. Unselected text is padded with spaces in the font's
 * current colour. Selected text is framed by its opening and closing marks in the selection
 * colour. The font's colour is the same after the draw. An entry measures its bare text, and
 * without a font it draws and measures nothing.
 */
#include "engine/ui/StringMenuItem.h"

#include "tests/engine/ui/MenuFixture.h"

#include <gtest/gtest.h>

struct LookCase
{
    const char* name;
    bool selected;
    char indicator;
    char closingIndicator;
    std::string line; // what the entry "Quit" prints
};

class StringMenuItemLookTest : public MenuFixture, public ::testing::WithParamInterface<LookCase>
{
};

TEST_P(StringMenuItemLookTest, PrintsItsLookAndLeavesTheFontColour)
{
    const LookCase& c = GetParam();
    StringMenuItem item;
    item.font = font.get();
    item.text = "Quit";
    item.indicator = c.indicator;
    item.closingIndicator = c.closingIndicator;
    item.selectionColour = Colour(YELLOW);
    item.isSelected = c.selected;
    // The fractions are dropped when drawing, so the expected text is at 40, 50.
    item.setPosition(Vector2df(40.8f, 50.3f));
    // The unselected look takes this font colour, and the test checks it is unchanged after a
    // selected draw.
    font->setColour(Colour(LIGHT_GREY));

    SurfacePtr surface = canvas();
    item.render(surface.get());
    const Colour colour = c.selected ? Colour(YELLOW) : Colour(LIGHT_GREY);
    EXPECT_TRUE(sameDrawing(surface.get(), expected({{c.line, colour, 40, 50}}).get()));
    EXPECT_EQ(font->getColour(), Colour(LIGHT_GREY));
}

// Unselected lines are padded with two spaces whatever the marks; selected lines read opening
// mark, space, text, space, closing mark.
INSTANTIATE_TEST_SUITE_P(Looks, StringMenuItemLookTest,
                         ::testing::Values(LookCase{"Unselected", false, '-', '-', "  Quit  "},
                                           LookCase{"Selected", true, '-', '-', "- Quit -"},
                                           LookCase{"OtherIndicator", true, '*', '*', "* Quit *"},
                                           LookCase{"PairOfMarks", true, '>', '<', "> Quit <"},
                                           LookCase{"PairOfMarksUnselected", false, '>', '<', "  Quit  "}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

class StringMenuItemTest : public MenuFixture
{
};

TEST_F(StringMenuItemTest, MeasuresItsBareText)
{
    StringMenuItem item;
    item.font = font.get();
    // An empty text measures 0 x 0.
    EXPECT_EQ(item.getDimensions(), Vector2di(0, 0));
    item.text = "Quit";
    EXPECT_EQ(item.getDimensions(), font->getDimensions("Quit"));
    // getDimensions also stores the measured size in dimensions.
    EXPECT_EQ(item.dimensions, font->getDimensions("Quit"));
}

TEST_F(StringMenuItemTest, WithoutAFontDrawsNothing)
{
    StringMenuItem item;
    item.text = "Quit";
    item.isSelected = true;
    SurfacePtr surface = canvas();
    item.render(surface.get());
    // The overload with no surface is also called with no font set.
    item.render();
    EXPECT_EQ(item.getDimensions(), Vector2di(0, 0));
    EXPECT_EQ(countOtherThan(surface.get(), Colour(BLACK)), 0);
}

/*
 * Parameterised check of how a directory listing entry prints. A folder gets " <DIR>" after its
 * name, and a selected entry gets "> " in front. A selected entry is drawn in the selection colour
 * and any other in white, and the font's colour is white again after the draw.
 */
#include "engine/ui/DirMenuItem.h"

#include "tests/engine/ui/MenuFixture.h"

#include <gtest/gtest.h>

struct DirCase
{
    const char* name;
    bool selected;
    // Any value other than DirMenuItem::DIRECTORY prints as a plain file; these cases use -1.
    int fileType;
    std::string line; // what the entry "music" prints
};

class DirMenuItemTest : public MenuFixture, public ::testing::WithParamInterface<DirCase>
{
};

TEST_P(DirMenuItemTest, PrintsTheNameWithItsMarks)
{
    const DirCase& c = GetParam();
    DirMenuItem item;
    item.font = font.get();
    item.text = "music";
    item.fileType = c.fileType;
    item.selectionColour = Colour(CYAN);
    item.isSelected = c.selected;
    item.setPosition(Vector2df(12.0f, 30.0f));

    SurfacePtr surface = canvas();
    item.render(surface.get());
    const Colour colour = c.selected ? Colour(CYAN) : Colour(WHITE);
    EXPECT_TRUE(sameDrawing(surface.get(), expected({{c.line, colour, 12, 30}}).get()));
    // The shared font ends white even after a cyan draw, so one entry's colour does not carry over
    // to the next.
    EXPECT_EQ(font->getColour(), Colour(WHITE));
}

// Each case is named by its name field in the test output.
INSTANTIATE_TEST_SUITE_P(Looks, DirMenuItemTest,
                         ::testing::Values(DirCase{"Folder", false, DirMenuItem::DIRECTORY, "music <DIR>"},
                                           DirCase{"SelectedFolder", true, DirMenuItem::DIRECTORY, "> music <DIR>"},
                                           DirCase{"File", false, -1, "music"},
                                           DirCase{"SelectedFile", true, -1, "> music"}),
                         [](const ::testing::TestParamInfo<DirCase>& info) { return std::string(info.param.name); });

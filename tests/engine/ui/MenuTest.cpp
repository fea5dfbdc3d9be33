/*
 * Tests Menu, which owns a font and a list of entries created by type id. Each new entry is placed
 * below the one before it, and the setters and loaders act on the last entry added. Moving up or
 * down skips unselectable entries and stops at the ends. update marks the selected entry and hands
 * out the selection colour, and render draws every entry. Further checks cover removal, mouse
 * selection, reloading the font and moving a menu.
 */
#include "engine/ui/Menu.h"

#include "engine/ui/AnimationStringMenuItem.h"
#include "engine/ui/DirMenuItem.h"
#include "engine/ui/ImageStringMenuItem.h"
#include "engine/ui/StringMenuItem.h"
#include "tests/engine/ui/MenuFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

class MenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (IsSkipped())
            return;
        menu = std::make_unique<Menu>();
        // The menu's own font is loaded first; text set on an entry added before a font is kept
        // empty, as a later test shows.
        ASSERT_EQ(menu->loadFont(FONT, 16), TARNIK_OK);
    }

    // Text entries in order; a leading '#' makes one unselectable.
    void addLines(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
        {
            ASSERT_EQ(menu->addItem(STRING_ITEM), TARNIK_OK);
            // An empty line is never a title, so it stays selectable.
            const bool title = !line.empty() && line[0] == '#';
            // Both calls act on the entry just added.
            menu->setMenuItemText(title ? line.substr(1) : line);
            menu->setIsSelectable(!title);
        }
    }

    std::unique_ptr<Menu> menu;
};

struct MoveCase
{
    const char* name;
    std::vector<std::string> lines;
    int from;
    std::string moves; // 'u' up, 'd' down
    std::vector<int> selections;
};

class MenuNavigationTest : public MenuTest, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(MenuNavigationTest, MovesSkipUnselectableEntriesAndNeverWrap)
{
    const MoveCase& c = GetParam();
    addLines(c.lines);
    // Each move records the selection after it, so a move that is refused shows up as a repeated
    // index.
    menu->setSelection(c.from);
    std::vector<int> seen;
    for (char move : c.moves)
    {
        if (move == 'u')
            menu->menuUp();
        else
            menu->menuDown();
        seen.push_back(menu->getSelection());
    }
    EXPECT_EQ(seen, c.selections);
}

// TitleAbove cannot go up past the unselectable title at 0 and stops at 4; SkipsSeparators jumps 0
// to 3 and back; the other two never move.
INSTANTIATE_TEST_SUITE_P(
    Moves, MenuNavigationTest,
    ::testing::Values(
        MoveCase{"TitleAbove", {"#Main Menu", "Start", "Demo", "Extras", "Quit"}, 1, "udddd", {1, 2, 3, 4, 4}},
        MoveCase{"SkipsSeparators", {"One", "#-", "#-", "Four"}, 0, "dud", {3, 0, 3}},
        MoveCase{"NothingSelectableBelow", {"One", "#Two", "#Three"}, 0, "dd", {0, 0}},
        MoveCase{"EmptyMenu", {}, 0, "ud", {0, 0}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, EntriesStackByTheHeightOfTheOneAbove)
{
    menu->setPosition(Vector2df(90.0f, 103.0f));
    addLines({"Start", "Demo", "Quit"});
    // h is one line height; each entry's y is 103 + i * h while x stays 90.
    const int h = menu->font->getDimensions("Start").y;
    ASSERT_GT(h, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(menu->items[i]->position, Vector2df(90.0f, static_cast<float>(103 + i * h))) << i;

    addLines({""});
    addLines({"Below"});
    // The empty entry at index 3 has no height, so the next entry lands at the same spot.
    EXPECT_EQ(menu->items[4]->position, menu->items[3]->position) << "an empty text measures 0 x 0";

    EXPECT_EQ(menu->setSpacing(7), TARNIK_OK);
    ASSERT_EQ(menu->addItem(STRING_ITEM), TARNIK_OK);
    // After setSpacing 7, entry 5 sits 7 + h below entry 4, whose text is one line high.
    EXPECT_EQ(menu->items[5]->position.y, menu->items[4]->position.y + static_cast<float>(7 + h));
}

TEST_F(MenuTest, UpdateSelectsExactlyOneEntryAndHandsOutTheSelectionColour)
{
    addLines({"#Title", "Start", "Quit"});
    menu->setSelectionColour(Colour(YELLOW));
    // Index 0 is the unselectable title, yet setSelection takes it and update marks it selected.
    menu->setSelection(0);
    menu->update();
    for (size_t i = 0; i < menu->items.size(); ++i)
        EXPECT_EQ(menu->items[i]->isSelected, i == 0) << "even an unselectable entry: " << i;
    EXPECT_EQ(static_cast<StringMenuItem*>(menu->items[2].get())->selectionColour, Colour(YELLOW));
}

// The whole list as a player sees it: unselected entries padded in the
// text colour, the selection framed in the selection colour.
TEST_F(MenuTest, DrawsEveryEntryInItsLook)
{
    menu->setPosition(Vector2df(90.0f, 100.0f));
    menu->setTextColour(Colour(LIGHT_GREY));
    menu->setSelectionColour(Colour(YELLOW));
    addLines({"Start", "Demo", "Quit"});
    menu->setSelection(2);
    menu->update();
    SurfacePtr surface = canvas();
    menu->render(surface.get());

    const int h = menu->font->getDimensions("Start").y;
    // Unselected lines are padded with two spaces on each side; the selected one is framed by "- "
    // and " -".
    const SurfacePtr wanted = expected({{"  Start  ", Colour(LIGHT_GREY), 90, 100},
                                        {"  Demo  ", Colour(LIGHT_GREY), 90, 100 + h},
                                        {"- Quit -", Colour(YELLOW), 90, 100 + 2 * h}});
    EXPECT_TRUE(sameDrawing(surface.get(), wanted.get()));
    // The font ends in the text colour after drawing.
    EXPECT_EQ(menu->font->getColour(), Colour(LIGHT_GREY));
}

TEST_F(MenuTest, AddsEachKindByIdAndRefusesOthers)
{
    const std::vector<const std::type_info*> kinds = {
        &typeid(MenuItem),          &typeid(StringMenuItem),      &typeid(ImageMenuItem),
        &typeid(AnimationMenuItem), &typeid(ImageStringMenuItem), &typeid(AnimationStringMenuItem),
        &typeid(DirMenuItem)};
    // Ids 0 to 6 create the classes in the order listed, and each entry keeps its id in itemType.
    for (int type = 0; type < 7; ++type)
    {
        ASSERT_EQ(menu->addItem(type), TARNIK_OK);
        EXPECT_EQ(typeid(*menu->items.back()), *kinds[type]) << type;
        EXPECT_EQ(menu->items.back()->itemType, type);
    }
    EXPECT_EQ(menu->addItem(7), TARNIK_INVALID_MENUITEM_TYPE);
    EXPECT_EQ(menu->addItem(-1), TARNIK_INVALID_MENUITEM_TYPE);
    // Ids 7 and -1 are refused and add nothing, so the count stays 7.
    EXPECT_EQ(menu->items.size(), 7u);
}

TEST_F(MenuTest, LoadersNeedAnEntryWithThePart)
{
    Menu empty;
    // With no entry, the loaders and setSpacing report an invalid index.
    EXPECT_EQ(empty.loadFrames(files.file("x.bmp"), 2, 1), TARNIK_INVALID_INDEX);
    EXPECT_EQ(empty.loadImage(files.file("x.bmp")), TARNIK_INVALID_INDEX);
    EXPECT_EQ(empty.setSpacing(3), TARNIK_INVALID_INDEX);

    addLines({"Start"});
    // The last entry is a text entry with no picture part, so the loaders refuse its type.
    EXPECT_EQ(menu->loadFrames(files.file("x.bmp"), 2, 1), TARNIK_INVALID_MENUITEM_TYPE);
    EXPECT_EQ(menu->loadSelectionFrames(files.file("x.bmp"), 2, 1), TARNIK_INVALID_MENUITEM_TYPE);
    EXPECT_EQ(menu->loadImage(files.file("x.bmp")), TARNIK_INVALID_MENUITEM_TYPE);
    // The form that takes an index refuses 3 when the menu holds one entry.
    EXPECT_EQ(menu->loadFrames(3, files.file("x.bmp"), 2, 1), TARNIK_INVALID_INDEX);

    ASSERT_EQ(menu->addItem(ANIMATION_STRING_ITEM), TARNIK_OK);
    const std::string sheet = solidPicture("sheet.bmp", 8, 4, Colour(RED));
    EXPECT_EQ(menu->loadFrames(sheet, 2, 1), TARNIK_OK);
    EXPECT_EQ(menu->loadSelectionFrame(sheet), TARNIK_OK);
    auto* button = static_cast<AnimationStringMenuItem*>(menu->items.back().get());
    // The 8 x 4 sheet split by 2, 1 gives two frames.
    EXPECT_EQ(button->animationPart.frames.image.size(), 2u);
    ASSERT_NE(button->animationPart.selectionFrames, nullptr);
    EXPECT_FALSE(menu->setHorizontalOffset(5, 1));
    EXPECT_FALSE(menu->setSelectionIndicator(9, '*'));
}

TEST_F(MenuTest, TextEntryAddedBeforeAFontDrawsNothing)
{
    Menu fontless;
    ASSERT_EQ(fontless.addItem(STRING_ITEM), TARNIK_OK);
    fontless.setMenuItemText("Start");
    fontless.setTextColour(Colour(RED));
    // With no font, the text is not stored and the entry stays empty.
    EXPECT_TRUE(static_cast<StringMenuItem*>(fontless.items[0].get())->text.empty());
    fontless.update();
    SurfacePtr surface = canvas();
    fontless.render(surface.get());
    EXPECT_EQ(countOtherThan(surface.get(), Colour(BLACK)), 0);
}

// A new font reaches the entries already added, which would otherwise
// keep the deleted one.
TEST_F(MenuTest, ReloadedFontReachesExistingEntries)
{
    addLines({"Start"});
    ASSERT_EQ(menu->loadFont(FONT, 16), TARNIK_OK);
    EXPECT_EQ(static_cast<StringMenuItem*>(menu->items[0].get())->font, menu->font.get());
    menu->update();
    SurfacePtr surface = canvas();
    menu->render(surface.get());
    // Once updated, the single entry at 0, 0 draws selected in white with the new font.
    EXPECT_TRUE(sameDrawing(surface.get(), expected({{"- Start -", Colour(WHITE), 0, 0}}).get()));
}

TEST_F(MenuTest, RemovingClosesTheGapAndLeavesTheSelection)
{
    addLines({"One", "Two", "Three"});
    menu->setSelection(2);
    // Removing index 1 succeeds and index 5 fails; "Three" closes the gap at index 1.
    EXPECT_TRUE(menu->removeItem(1));
    EXPECT_FALSE(menu->removeItem(5));
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(static_cast<StringMenuItem*>(menu->items[1].get())->text, "Three");
    // The selection stays 2 even though only two entries remain.
    EXPECT_EQ(menu->getSelection(), 2);
    menu->removeLastItem();
    menu->clear();
    EXPECT_TRUE(menu->items.empty());
}

TEST_F(MenuTest, MouseSelectsTheEntryUnderIt)
{
    menu->setPosition(Vector2df(50.0f, 50.0f));
    addLines({"Start", "Quit"});
    const Vector2di size = menu->font->getDimensions("Quit");
    // The point is one pixel inside the second entry, which starts a line height below the first.
    EXPECT_TRUE(menu->mouseSelect(51, 51 + size.y));
    EXPECT_EQ(menu->getSelection(), 1);
    // A miss returns false and leaves the selection as it was.
    EXPECT_FALSE(menu->mouseSelect(10, 10));
    EXPECT_EQ(menu->getSelection(), 1);
}

TEST_F(MenuTest, MovedMenuKeepsDrawing)
{
    addLines({"Start"});
    std::vector<Menu> menus;
    menus.push_back(std::move(*menu));
    menu.reset();
    // The second element may make the vector grow and move the menu again; drawing afterwards
    // checks that the moved entries still reach a live font.
    menus.emplace_back();
    menus[0].update();
    SurfacePtr surface = canvas();
    menus[0].render(surface.get());
    EXPECT_TRUE(sameDrawing(surface.get(), expected({{"- Start -", Colour(WHITE), 0, 0}}).get()));
}

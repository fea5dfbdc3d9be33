/*
 * Tests the title state by running it as the engine does: the fixture builds a StateTitle from the
 * player's settings and the test pad, then feeds it frames that advance the clock by FRAME_MS and
 * call handleInput before update. The tests then read back the menu's texts and selection, the
 * requested next state, the quit flag and the variables handed to that state. Timed effects such
 * as the panel sweep and the title shimmer are traced frame by frame against that clock. Drawing
 * tests measure what the menu, panels and buttons draw, and the replay tests write score tables
 * and replay files into a temporary folder that the fixture's environment variables point at.
 */
#include "game/StateTitle.h"

#include "engine/core/Tarnik.h"
#include "engine/ui/AnimationStringMenuItem.h"
#include "engine/ui/StringMenuItem.h"
#include "engine/core/ErrorHandler.h"
#include "engine/replay/ReplayFile.h"
#include "game/HiScore.h"
#include "game/PlayerSettings.h"
#include "game/QuintavelStates.h"
#include "game/TitlePanel.h"
#include "tests/engine/graphics/DrawingFixture.h"
#include "tests/game/ScreenFixture.h"
#include "tests/support/DrawnExtent.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Expected texts in menu order; the first entry is the page heading, which cannot be selected, so
// the selection starts at 1.
const std::vector<std::string> MAIN_PAGE = {"Main Menu", "Start", "Demo", "Extras", "Quit"};
const std::vector<std::string> EXTRAS_PAGE = {"Extras", "Hi-Scores", "Replays", "Credits", "Options", "Back"};
const std::vector<std::string> REPLAYS_PAGE_EMPTY = {"Replays", "No game kept yet", "Back"};
// The creature page has no heading, so Strength is entry 0 and is selected when the page opens.
const std::vector<std::string> CREATURE_PAGE = {"Strength", "Speed", "Poison", "Back"};
// The spacing inside each string must match exactly, because entries() compares whole texts.
const std::vector<std::string> OPTIONS_PAGE = {"Options",         "Music        10",           "Sounds       10",
                                               "Full screen  Off", "Scaling      Whole pixels", "Controls",
                                               "Back"};
// The default keys; the fixture's pad has no joystick.
const std::vector<std::string> CONTROLS_PAGE = {
    "UP     UP        -     ", "DOWN   DOWN      -     ", "LEFT   LEFT      -     ", "RIGHT  RIGHT     -     ",
    "A      L CTRL    -     ", "B      L ALT     -     ", "X      SPACE     -     ", "Y      L SHIFT   -     ",
    "L      TAB       -     ", "R      BACKSPACE -     ", "START  RETURN    -     ", "SELECT ESCAPE    -     ",
    "Default controls",        "Back"};

// Fixture whose members are built in declaration order, so the folder exists before the variables
// point at it, and the settings are made after both are set.
class StateTitleTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // The base fixture's screen, pad and clock must exist before the title is made from them.
        ScreenFixture::SetUp();
        Tarnik::setApplicationName("Quintavel");
        startTitle();
    }

    // As the engine starts it, with nothing held on the pad.
    void startTitle()
    {
        // No key is held when init runs, so nothing left over from an earlier case can act on the
        // new title.
        pad->resetKeys();
        // The old title is destroyed before the new one is built, so the two never exist together.
        title.reset();
        title = std::make_unique<StateTitle>(settings);
        title->setSimpleJoy(pad.get());
        title->init();
        // Cleared after init, so a check on the flag only reflects frames run afterwards.
        title->changeRequested = false;
    }

    // The title's sounds and music go before the mixer closes.
    void TearDown() override
    {
        title.reset();
        ScreenFixture::TearDown();
    }

    // A frame in which the keys are pressed together, as the engine runs
    // it; they are let go of before the next.
    void press(std::initializer_list<int> pressed)
    {
        // The keys are held only for this frame's handleInput and update, and the clock moves
        // first, as each engine frame does.
        hold(pressed);
        clock.advance(FRAME_MS);
        title->handleInput();
        title->update();
        release(pressed);
        pad->resetKeys();
    }

    // A frame with no input: only the clock and the title's own update move.
    void update()
    {
        clock.advance(FRAME_MS);
        title->update();
    }

    // Reads each item's shown text from either kind of menu item; an item of any other type adds
    // nothing to the list.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> texts;
        for (const auto& item : title->menu.items)
        {
            if (const auto* line = dynamic_cast<const StringMenuItem*>(item.get()))
                texts.push_back(line->text);
            else if (const auto* button = dynamic_cast<const AnimationStringMenuItem*>(item.get()))
                texts.push_back(button->textPart.text);
        }
        return texts;
    }

    // The pages keep the player's files here, and find the replays here.
    TempDir playersFolder;
    // Each ScopedVariable sets its variable for as long as the fixture lives, so the title reads
    // and writes player files only in playersFolder.
    ScopedVariable configHome{"XDG_CONFIG_HOME", playersFolder.path.c_str()};
    ScopedVariable dataHome{"XDG_DATA_HOME", playersFolder.path.c_str()};
    // Built after configHome and dataHome, so the settings are made while both variables are set.
    PlayerSettings settings;
    std::unique_ptr<StateTitle> title;
};

// Checks the freshly started title: the main page, its layout, the two variables handed over, the
// overlays and the logo.
TEST_F(StateTitleTest, StartsOnTheMainPageWithStartSelected)
{
    EXPECT_EQ(entries(), MAIN_PAGE);
    // Entry 0 is the heading, so the first selectable entry, Start, is 1.
    EXPECT_EQ(title->menu.getSelection(), 1);
    EXPECT_FALSE(title->menu.items[0]->isSelectable);
    EXPECT_EQ(title->menu.position, Vector2df(90.0f, 103.0f));
    EXPECT_EQ(title->variables.size(), 2u);
    EXPECT_EQ(title->overlayLeft.position, Vector2df(-20.0f, 0.0f));
    EXPECT_EQ(title->overlayRight.position, Vector2df(222.0f, 0.0f));
    // The logo centred on the bottom edge.
    const Image& logo = title->logo.image;
    ASSERT_GT(logo.getWidth(), 0);
    // Integer division happens before the cast; for a logo 101 pixels wide the x is (320 - 101) /
    // 2 = 109, not 109.5.
    EXPECT_EQ(title->logo.position, Vector2df(static_cast<float>((320 - logo.getWidth()) / 2),
                                              static_cast<float>(240 - logo.getHeight())));
    // Only the range 1 to 10 is checked, so the test does not depend on which wait the title
    // picks.
    EXPECT_GE(title->shimmerWait, 1);
    EXPECT_LE(title->shimmerWait, 10);
    EXPECT_GE(title->sweepWait, 1);
    EXPECT_LE(title->sweepWait, 10);
}

TEST_F(StateTitleTest, PagesAndHandOvers)
{
    using Frame = std::vector<int>;
    // One run of frames from a fresh title, and the state it must leave behind.
    struct Case
    {
        std::string name;
        std::vector<Frame> frames;
        std::vector<std::string> page;
        int selection;
        // 0 in the cases where no hand-over is expected.
        unsigned nextState;
        bool changeRequested, quitRequested;
        // The int parts handed over; -1 for an element with none.
        std::vector<int> handedOver;
    };
    // The title starts with two variables (see the first test), neither holding an int.
    const std::vector<int> nothing = {-1, -1};
    // For example, "Speed": B on Start opens the creature page with Strength at 0, DOWN moves to
    // Speed at 1, and B asks for STATE_MAIN, handing over 2 and 0.
    const Case cases[] = {
        {"Start opens the creature page", {{keys::B}}, CREATURE_PAGE, 0, 0, false, false, nothing},
        {"Strength", {{keys::B}, {keys::B}}, CREATURE_PAGE, 0, STATE_MAIN, true, false, {1, 0}},
        {"Speed", {{keys::B}, {keys::DOWN}, {keys::B}}, CREATURE_PAGE, 1, STATE_MAIN, true, false, {2, 0}},
        {"Poison by START", {{keys::START}, {keys::DOWN}, {keys::DOWN}, {keys::START}}, CREATURE_PAGE, 2,
         STATE_MAIN, true, false, {3, 0}},
        {"Demo", {{keys::DOWN}, {keys::B}}, MAIN_PAGE, 2, STATE_MAIN, true, false, {1, 1}},
        {"Extras", {{keys::DOWN}, {keys::DOWN}, {keys::B}}, EXTRAS_PAGE, 1, 0, false, false, nothing},
        {"Hi-Scores leaves one element", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::B}}, EXTRAS_PAGE, 1,
         STATE_GAMEOVER, true, false, {-1}},
        {"Credits", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN}, {keys::DOWN}, {keys::B}}, EXTRAS_PAGE, 3,
         STATE_CREDITS,
         true, false, nothing},
        {"Back from extras", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN},
         {keys::DOWN}, {keys::B}}, MAIN_PAGE, 1, 0, false, false, nothing},
        {"Options", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::B}},
         OPTIONS_PAGE, 1, 0, false, false, nothing},
        {"X from options: extras on Options", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN}, {keys::DOWN},
         {keys::DOWN}, {keys::B}, {keys::X}}, EXTRAS_PAGE, 4, 0, false, false, nothing},
        {"Back on options", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN},
         {keys::B}, {keys::UP}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN},
         {keys::B}},
         EXTRAS_PAGE, 4, 0, false, false, nothing},
        {"Controls", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::B},
         {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::B}}, CONTROLS_PAGE, 0, 0, false, false,
         nothing},
        {"X from controls: options on Controls", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN},
         {keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::B},
         {keys::X}}, OPTIONS_PAGE, 5, 0, false, false, nothing},
        {"START from options opens the creature page", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN},
         {keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::START}}, CREATURE_PAGE, 0, 0, false, false, nothing},
        {"Replays, with no game kept", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN}, {keys::B}},
         REPLAYS_PAGE_EMPTY, 2, 0, false, false, nothing},
        {"X from replays: extras on Replays", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN}, {keys::B},
         {keys::X}}, EXTRAS_PAGE, 2, 0, false, false, nothing},
        {"START from replays opens the creature page", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::DOWN},
         {keys::B}, {keys::START}}, CREATURE_PAGE, 0, 0, false, false, nothing},
        {"X from extras", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::X}}, MAIN_PAGE, 1, 0, false, false, nothing},
        {"Quit", {{keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::B}}, MAIN_PAGE, 4, 0, false, true, nothing},
        {"X on the main page changes nothing", {{keys::DOWN}, {keys::X}}, MAIN_PAGE, 2, 0, false, false, nothing},
        {"START from extras opens the creature page", {{keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::START}},
         CREATURE_PAGE, 0, 0, false, false, nothing},
        {"Back on the creature page, then Start opens it again",
         {{keys::B}, {keys::DOWN}, {keys::DOWN}, {keys::DOWN}, {keys::B}, {keys::B}}, CREATURE_PAGE, 0, 0, false,
         false, nothing},
        {"X on the creature page", {{keys::START}, {keys::X}}, MAIN_PAGE, 1, 0, false, false, nothing},
        {"UP and B together: only UP acts", {{keys::DOWN}, {keys::UP, keys::B}}, MAIN_PAGE, 1, 0, false, false,
         nothing},
        {"DOWN and START together: only DOWN acts", {{keys::DOWN, keys::START}}, MAIN_PAGE, 2, 0, false, false,
         nothing},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from a new title, so one case's pages and selection cannot carry into
        // the next.
        startTitle();
        for (const Frame& keysDown : c.frames)
        {
            // All keys of a frame go down before that frame's input is read; the last two cases
            // use this to check that only one of two keys acts.
            for (const int key : keysDown)
                pushKey(key, true);
            clock.advance(FRAME_MS);
            title->handleInput();
            title->update();
            // Clearing the pad after each frame makes every frame a fresh press rather than a held
            // key.
            pad->resetKeys();
        }

        EXPECT_EQ(entries(), c.page);
        EXPECT_EQ(title->menu.getSelection(), c.selection);
        EXPECT_EQ(title->nextState, c.nextState);
        EXPECT_EQ(title->changeRequested, c.changeRequested);
        EXPECT_EQ(title->quitRequested, c.quitRequested);
        std::vector<int> handedOver;
        for (const Variable& value : title->variables)
            handedOver.push_back(value.hasInt ? value.intValue : -1);
        EXPECT_EQ(handedOver, c.handedOver);
    }
}

// Every page's lines, the selection marks included, are drawn inside the
// panel behind them, clear of its rim, and the panel grows only where the
// title leaves it room. Pages that fit the pictures' own panel draw none
// of their own.
TEST_F(StateTitleTest, EveryPageDrawsItsLinesInsideItsPanel)
{
    // One key a frame.
    using Frames = std::vector<int>;
    // Down twice to Extras on the main page, then B opens it.
    const Frames toExtras = {keys::DOWN, keys::DOWN, keys::B};
    Frames toReplays = toExtras;
    toReplays.insert(toReplays.end(), {keys::DOWN, keys::B});
    Frames toOptions = toExtras;
    // From Extras' first entry, three DOWNs reach Options, then B opens it.
    toOptions.insert(toOptions.end(), {keys::DOWN, keys::DOWN, keys::DOWN, keys::B});
    Frames toControls = toOptions;
    toControls.insert(toControls.end(), {keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::B});
    Frames waiting = toControls;
    // From the controls page, five DOWNs and B pick a control row; the case using these frames is
    // named as waiting for a key.
    waiting.insert(waiting.end(), {keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::B});
    Frames lastControl = toControls;
    lastControl.insert(lastControl.end(), {keys::UP, keys::UP});
    struct Case
    {
        const char* name;
        Frames frames;
        // Whether the page draws a panel of its own instead of the pictures' panel.
        bool ownPanel;
    };
    const Case cases[] = {
        {"main", {}, false},
        {"main, Quit selected", {keys::UP}, false},
        {"extras", toExtras, true},
        {"creatures", {keys::START}, false},
        {"creatures, Back selected", {keys::START, keys::UP}, false},
        {"replays", toReplays, true},
        {"options", toOptions, true},
        {"controls", toControls, true},
        {"controls, Back selected", lastControl, true},
        {"waiting for a key", waiting, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        startTitle();
        for (const int key : c.frames)
            press({key});
        // The panel's area is taken after the frames, once the page has grown it or not.
        const TitlePanel::Area panel = title->panel.area();
        const DrawnExtent lines = DrawnExtent::of([this](SDL_Surface* surface) { title->menu.render(surface); });
        // Two pixels of rim at each edge that no line may touch.
        const int rim = 2;
        EXPECT_TRUE(lines.within(panel.x0 + rim, panel.y0 + rim, panel.x1 - rim, panel.y1 - rim))
            << "lines drawn at " << lines;
        // However far a page grows its panel, the panel stays inside the room the title leaves.
        EXPECT_TRUE(TitlePanel::ROOM.contains(panel));
        // ownPanel is true exactly when the panel differs from PICTURE_PANEL.
        EXPECT_EQ(!(panel == TitlePanel::PICTURE_PANEL), c.ownPanel);
    }
}

// The face of a button, as its plain look draws it: the area of the one
// colour at its middle, inside its rim.
DrawnExtent faceOf(AnimationStringMenuItem& button)
{
    // The button's plain frames, drawn alone without its text.
    AnimatedSprite& plain = button.animationPart.frames;
    const auto draw = [&plain](SDL_Surface* surface) { plain.render(surface); };
    const DrawnExtent whole = DrawnExtent::of(draw);
    // The centre of the whole drawing picks the face colour; for a drawing from 10,20 to 50,40
    // that is 30,30.
    return DrawnExtent::ofColourAt(draw, (whole.x0 + whole.x1) / 2, (whole.y0 + whole.y1) / 2);
}

// On the creature page each name, and the marks either side of the chosen
// one, are drawn on the face of its button, never over the button's rim.
TEST_F(StateTitleTest, CreatureButtonsDrawTheirNamesOnTheirFaces)
{
    // START opens the creature page from the main page.
    press({keys::START});
    ASSERT_EQ(entries(), CREATURE_PAGE);
    // Each pass selects the next entry, so every button is checked both chosen and not chosen.
    for (size_t chosen = 0; chosen < CREATURE_PAGE.size(); ++chosen)
    {
        for (size_t index = 0; index < CREATURE_PAGE.size(); ++index)
        {
            SCOPED_TRACE(CREATURE_PAGE[index] + (index == chosen ? " chosen" : ""));
            // Every entry on this page must be an animated button; a plain line fails here.
            auto* button = dynamic_cast<AnimationStringMenuItem*>(title->menu.items.at(index).get());
            ASSERT_NE(button, nullptr);
            const DrawnExtent face = faceOf(*button);
            const DrawnExtent name =
                DrawnExtent::of([button](SDL_Surface* surface) { button->textPart.render(surface); });
            EXPECT_FALSE(face.empty());
            EXPECT_TRUE(name.within(face.x0, face.y0, face.x1, face.y1))
                << "name drawn at " << name << ", face at " << face;
        }
        // Moves the choice to the next button for the next pass.
        press({keys::DOWN});
    }
}

// The games kept in the player's data folder: the table's places and
// their replays, and the last game.
class StateTitleReplaysTest : public StateTitleTest
{
protected:
    // names and scores are read by the same index, so scores needs at least as many values as
    // names.
    void keep(const std::vector<std::string>& names, const std::vector<std::uint32_t>& scores)
    {
        HiScore table;
        for (std::size_t place = 0; place < names.size(); ++place)
            table.nameEntry(names[place], scores[place]);
        // Also creates the quintavel folder that the score table is saved into.
        std::filesystem::create_directories(folder());
        ASSERT_EQ(table.saveScores(playersFolder.file("quintavel/scores.scr")), TARNIK_OK);
    }

    // A replay holding only the fields these tests set.
    static ReplayFile game(const std::string& name, const std::uint32_t& score)
    {
        ReplayFile file;
        file.creatureType = 1;
        file.name = name;
        file.finalScore = static_cast<std::int32_t>(score);
        return file;
    }

    std::string folder() const { return playersFolder.file("quintavel/replays"); }
    std::string place(const int& number) const
    {
        // Pads the place to two digits: place 3 gives "/place-03.rpl", place 10 gives
        // "/place-10.rpl".
        return folder() + (number < 10 ? "/place-0" : "/place-") + std::to_string(number) + ".rpl";
    }

    void toReplays()
    {
        // DOWN twice and B open Extras, then DOWN and B open Replays.
        for (const int key : {keys::DOWN, keys::DOWN, keys::B, keys::DOWN, keys::B})
            press({key});
    }
};

TEST_F(StateTitleReplaysTest, ThePageListsTheGamesKeptAndHandsTheChosenOneOver)
{
    // Three places in the table; what the page lists for each depends on the file saved for it.
    keep({"AMY", "BOB", "CAT"}, {9000, 4500, 1200});
    ASSERT_EQ(game("", 300).save(folder() + "/last.rpl"), TARNIK_OK);
    ASSERT_EQ(game("AMY", 9000).save(place(1)), TARNIK_OK);
    {
        // Place 2's file is too short to be read, so its line reads "cannot be played".
        std::ofstream damaged(place(2), std::ios::binary);
        damaged << "QVRP, and then nothing";
    }
    // Place 3's replay holds ZED, not the table's CAT, so no line is made for it.
    ASSERT_EQ(game("ZED", 1200).save(place(3)), TARNIK_OK) << "another game: not listed";

    // A new title, so init reads the files written after SetUp's title was made.
    startTitle();
    toReplays();
    EXPECT_EQ(entries(), (std::vector<std::string>{"Replays", "Last game", "1  AMY  9000",
                                                    "2  BOB  cannot be played", "Back"}));
    // The first line under the heading, "Last game", is selected when the page opens.
    EXPECT_EQ(title->menu.getSelection(), 1);

    // Two DOWNs from "Last game" reach place 2, whose file cannot be read.
    press({keys::DOWN});
    press({keys::DOWN});
    press({keys::B});
    EXPECT_FALSE(title->changeRequested) << "a replay that cannot be played is not watched";

    // UP returns to place 1, which can be watched.
    press({keys::UP});
    press({keys::B});
    EXPECT_TRUE(title->changeRequested);
    EXPECT_EQ(title->nextState, static_cast<unsigned>(STATE_REPLAY));
    ASSERT_FALSE(title->variables.empty());
    EXPECT_EQ(title->variables[0].intValue, 1) << "the first place";

    // Back from watching it, the page opens with it selected.
    title.reset();
    title = std::make_unique<StateTitle>(settings);
    // Set before init, so the new title opens on Replays with the line for that slot selected:
    // slot 1 is the line after "Last game", entry 2.
    title->replaysPageSlot = 1;
    title->setSimpleJoy(pad.get());
    title->init();
    EXPECT_EQ(entries()[0], "Replays");
    EXPECT_EQ(title->menu.getSelection(), 2);
}

// Ten places and the last game, with the longest lines they can have,
// stay inside the panel the page grows.
TEST_F(StateTitleReplaysTest, AFullPageKeepsItsLinesInsideItsPanel)
{
    // The longest name and the widest score a uint32 holds here, so every line is as long as it
    // can get.
    const std::vector<std::string> names(10, "WWW");
    const std::vector<std::uint32_t> scores(10, 4000000000u);
    keep(names, scores);
    ASSERT_EQ(game("", 0).save(folder() + "/last.rpl"), TARNIK_OK);
    for (int number = 1; number <= 10; ++number)
        ASSERT_EQ(game("WWW", 4000000000u).save(place(number)), TARNIK_OK);
    // Cutting place 10 to three bytes makes its line the longer "cannot be played" text.
    std::filesystem::resize_file(place(10), 3);

    startTitle();
    toReplays();
    // Heading, "Last game", ten places and Back make 13 entries; place 10 is entry 11.
    ASSERT_EQ(entries().size(), 13u);
    EXPECT_EQ(entries()[11], "10  WWW  cannot be played");
    const TitlePanel::Area panel = title->panel.area();
    const TitlePanel::Area lines = TitlePanel::linesOf(title->menu);
    // The panel shrunk by the same two-pixel rim as in the page test above.
    const TitlePanel::Area insideRim = {panel.x0 + 2, panel.y0 + 2, panel.x1 - 2, panel.y1 - 2};
    EXPECT_TRUE(insideRim.contains(lines)) << "lines " << lines.x0 << "," << lines.y0 << " to " << lines.x1 << ","
                                           << lines.y1;
    EXPECT_TRUE(TitlePanel::ROOM.contains(panel));
}

// The menu's entries at the creature page, each an animated button with
// its own selected look.
const SDL_Surface* selectedLook(const StateTitle& title, const size_t& index)
{
    // Returns null when the entry is not an animated button, has no selected look, or that look
    // has no surfaces; otherwise the first surface.
    const auto* button = dynamic_cast<const AnimationStringMenuItem*>(title.menu.items.at(index).get());
    if (!button || !button->animationPart.selectionFrames || button->animationPart.selectionFrames->image.surfaces.empty())
        return nullptr;
    return button->animationPart.selectionFrames->image.surfaces[0].first;
}

TEST_F(StateTitleTest, BackOnTheCreaturePageLooksLikeSpeedWhenSelected)
{
    press({keys::START});
    ASSERT_EQ(entries(), CREATURE_PAGE);
    const SDL_Surface* strength = selectedLook(*title, 0);
    const SDL_Surface* speed = selectedLook(*title, 1);
    const SDL_Surface* back = selectedLook(*title, 3);
    ASSERT_NE(strength, nullptr);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(back, nullptr);
    // Back's selected look must match Speed's pixel for pixel and differ from Strength's.
    EXPECT_TRUE(samePixels(const_cast<SDL_Surface*>(back), const_cast<SDL_Surface*>(speed)));
    EXPECT_FALSE(samePixels(const_cast<SDL_Surface*>(back), const_cast<SDL_Surface*>(strength)));
    // The creature page sits higher than the main page's 103.
    EXPECT_EQ(title->menu.position, Vector2df(90.0f, 79.0f));
}

// From -20 the panels drift right to 1, back to -23, and rest there until
// the next sweep is due; the right one keeps 242 pixels to the right.
TEST_F(StateTitleTest, ThePanelsSweepOutAndBackThenRestUntilTheNextSweep)
{
    // A known wait replaces the one init picked, so the times of the next sweep are fixed.
    title->sweepWait = 5;
    std::vector<int> path;
    for (int n = 0; n < 60; ++n)
    {
        update();
        path.push_back(static_cast<int>(title->overlayLeft.position.x));
        // 222 - (-20): the right panel moves by the same step as the left one in every frame.
        EXPECT_EQ(title->overlayRight.position.x - title->overlayLeft.position.x, 242.0f);
    }
    std::vector<int> expected;
    // The 21 positions from -19 to 1, one pixel a frame, followed by 24 positions back down to
    // -23.
    for (int x = -19; x <= 1; ++x)
        expected.push_back(x);
    for (int x = 0; x >= -23; --x)
        expected.push_back(x);
    // The remaining 15 frames rest at -23, for 60 in all.
    expected.resize(60, -23);
    EXPECT_EQ(path, expected);
    EXPECT_FALSE(title->overlaysMoving);

    // 60 frames of 34 ms are 2 seconds; the next sweep starts at 5.
    while (clock.now < 1000 + 5000 - FRAME_MS)
        update();
    EXPECT_EQ(title->overlayLeft.position.x, -23.0f);
    update();
    EXPECT_TRUE(title->overlaysMoving);
    EXPECT_EQ(title->overlayLeft.position.x, -22.0f);
}

// The title picture rests on its first frame, then plays forwards and
// back once the wait has passed.
TEST_F(StateTitleTest, TheTitleShimmersAfterItsWait)
{
    // One render before the wait is set, so the picture starts on its first frame.
    title->render();
    title->shimmerWait = 2;
    std::vector<int> frames;
    while (clock.now < 1000 + 3000)
    {
        update();
        title->render();
        // Records a frame only when it differs from the one before, so the list shows the path and
        // not how long each frame lasts.
        if (frames.empty() || frames.back() != title->titleAnimation.getCurrentFrame())
            frames.push_back(title->titleAnimation.getCurrentFrame());
    }
    // Six frames out to 5 and back to 0: 11 entries.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(title->titlePlaying);
}

// A render draws only what changed since the one before; every frame still
// shows the picture that drawing everything afresh shows: while the picture
// stands, while the panels sweep, while the title shimmers, as the menu
// moves and changes pages, as a value on the Options page changes, on the
// animated creature page and back.
TEST_F(StateTitleTest, EveryFrameShowsWhatDrawingItWholeShows)
{
    const SDL_PixelFormat* f = screen->format;
    // An off-screen surface in the screen's exact format, so whole rows can be compared byte by
    // byte.
    SurfacePtr whole(SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                          f->Bmask, f->Amask));
    // Draws every layer in the order shown onto whole and compares each visible row; only w times
    // BytesPerPixel bytes are compared, since the pitch may hold padding.
    const auto sameAsWhole = [&] {
        title->titleAnimation.render(whole.get());
        title->panel.render(whole.get(), title->titleAnimation.image, title->titleAnimation.getCurrentFrame());
        title->menu.render(whole.get());
        title->logo.render(whole.get());
        title->overlayRight.render(whole.get());
        title->overlayLeft.render(whole.get());
        const size_t rowBytes = static_cast<size_t>(screen->w * f->BytesPerPixel);
        for (int y = 0; y < screen->h; ++y)
            if (std::memcmp(static_cast<Uint8*>(screen->pixels) + y * screen->pitch,
                            static_cast<Uint8*>(whole->pixels) + y * whole->pitch, rowBytes) != 0)
                return false;
        return true;
    };
    // Frame numbers mapped to keys: Extras and back by X, the creature page and back, then
    // Options, where LEFT at 260 lowers the music, and X twice back to the main page.
    const std::map<int, int> presses = {{40, keys::DOWN},  {70, keys::UP},    {100, keys::DOWN}, {101, keys::DOWN},
                                        {102, keys::B},    {130, keys::DOWN}, {160, keys::X},    {190, keys::START},
                                        {200, keys::DOWN}, {220, keys::X},    {240, keys::DOWN}, {241, keys::DOWN},
                                        {242, keys::B},    {243, keys::DOWN}, {244, keys::DOWN}, {245, keys::DOWN},
                                        {246, keys::B},    {260, keys::LEFT}, {270, keys::X},    {275, keys::X}};
    // Short waits so the sweep and the shimmer both happen within the 300 frames.
    title->sweepWait = 1;
    title->shimmerWait = 2;
    std::set<int> titleFrames;
    std::set<float> panelPlaces;
    std::vector<int> differing;
    std::set<std::string> musicLines;
    for (int frame = 0; frame < 300; ++frame)
    {
        const auto pressed = presses.find(frame);
        if (pressed != presses.end())
            press({pressed->second});
        else
            update();
        title->render();
        titleFrames.insert(title->titleAnimation.getCurrentFrame());
        panelPlaces.insert(title->overlayLeft.position.x);
        // Collects the Music line only while a page whose second entry starts with "Music" is
        // shown.
        if (entries().size() > 1 && entries()[1].rfind("Music", 0) == 0)
            musicLines.insert(entries()[1]);
        if (!sameAsWhole())
            differing.push_back(frame);
    }
    EXPECT_EQ(differing, std::vector<int>{});
    // Frames 0 to 5 of the title picture were all shown.
    EXPECT_EQ(titleFrames.size(), 6u) << "the title shimmered";
    // Every left panel position from -23 to 1, 25 in all, was reached.
    EXPECT_EQ(panelPlaces.size(), 25u) << "the panels swept";
    // One LEFT on Music takes 10 to 9.
    EXPECT_EQ(musicLines, (std::set<std::string>{"Music        10", "Music        9"}));
    EXPECT_EQ(entries(), MAIN_PAGE);
}

// Without its font the menu shows no words, and nothing else fails.
TEST_F(StateTitleTest, WithoutItsFilesTheTitleStillWorks)
{
    TempDir empty;
    // The working folder has none of the title's files, so init finds no font or pictures.
    std::filesystem::current_path(empty.path);
    startTitle();
    // Only a screen that stays all black shows that update and render drew nothing.
    fillAll(screen, Colour(BLACK));
    title->update();
    title->render();
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 0);
    press({keys::DOWN});
    // DOWN then B picks Demo, which hands over 1 as its second value, as in the Demo case.
    press({keys::B});
    EXPECT_EQ(title->variables[1].intValue, 1) << "the demo starts";
}
} // namespace

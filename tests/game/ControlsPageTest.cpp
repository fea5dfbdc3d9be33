#include "game/ControlsPage.h"

#include "engine/input/BindingEditor.h"
#include "engine/input/KeyMapper.h"
#include "engine/core/Tarnik.h"
#include "engine/graphics/Text.h"
#include "engine/ui/Menu.h"
#include "engine/ui/StringMenuItem.h"
#include "tests/game/ScreenFixture.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The page in a menu of its own; the pad keeps F11 as the engine's does.
class ControlsPageTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Tarnik::setApplicationName("Quintavel");
        pad->reservedKeys = {SDLK_F11};
        pad->update();
        page.show(menu, *pad, ControlsPage::FIRST_CONTROL_ROW);
    }

    // The menu's font closes while the font library is still open.
    void TearDown() override
    {
        menu.clear();
        menu.font.reset();
        ScreenFixture::TearDown();
    }

    // A frame in which the key goes down, then a frame in which it goes up.
    ControlsPage::Outcome press(const int& key)
    {
        pushKey(key, true);
        const ControlsPage::Outcome outcome = frame();
        pushKey(key, false);
        frame();
        return outcome;
    }

    void pressPadButton(const Uint8& button)
    {
        SDL_Event event{};
        event.type = SDL_JOYBUTTONDOWN;
        event.jbutton.state = SDL_PRESSED;
        event.jbutton.button = button;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
        frame();
    }

    // The pad read, then the page's input and update, as the title does.
    ControlsPage::Outcome frame()
    {
        clock.advance(FRAME_MS);
        pad->update();
        const ControlsPage::Outcome outcome = page.handleInput(*pad, menu, TitleMenu::Sounds());
        page.update(*pad, menu, TitleMenu::Sounds());
        return outcome;
    }

    std::string line(const int& row) const
    {
        return static_cast<const StringMenuItem&>(*menu.items.at(static_cast<std::size_t>(row))).text;
    }

    int keyOf(const int& control) const { return BindingEditor(*pad).keyOf(control); }

    TempDir folder;
    ControlsPage page{folder.file("config/controls.ctl")};
    Menu menu;
};
} // namespace

TEST_F(ControlsPageTest, EveryControlWithItsKeyAndPadButtonThenDefaultsAndBack)
{
    ASSERT_EQ(menu.items.size(), 15u);
    EXPECT_EQ(line(0), "Controls  Key        Pad");
    EXPECT_EQ(line(1), "UP      UP         -  ");
    EXPECT_EQ(line(6), "B       L ALT      -  ");
    EXPECT_EQ(line(12), "SELECT  ESCAPE     -  ");
    EXPECT_EQ(line(13), "Default controls");
    EXPECT_EQ(line(14), "Back");

    pad->mapper.joystickOpen = true;
    pad->mapper.defaultMap();
    page.show(menu, *pad, ControlsPage::FIRST_CONTROL_ROW);
    EXPECT_EQ(line(1), "UP      UP         11 ");
    EXPECT_EQ(line(5), "A       L CTRL     0  ");
}

// The page in the small font, whose letters are all as wide, so that a
// place in a line is a place on the screen: every column stands at least
// two places clear of the one before, the longest key's included, under
// its name in the heading; the selected line is marked "> <", which no
// column shows ("-" is a control without a key or pad button).
TEST_F(ControlsPageTest, ColumnsStandApartUnderTheirNamesAndTheMarksAreNoValue)
{
    ASSERT_NE(menu.font, nullptr);
    EXPECT_EQ(menu.font->getDimensions("i").x, menu.font->getDimensions("W").x);
    pad->mapper.joystickOpen = true;
    pad->mapper.defaultMap();
    page.show(menu, *pad, ControlsPage::FIRST_CONTROL_ROW);
    // The heading starts where the marks do, two places before the lines.
    const std::string heading = line(ControlsPage::HEADING_ROW);
    const std::size_t keyColumn = heading.find("Key") - 2;
    const std::size_t padColumn = heading.find("Pad") - 2;
    std::size_t longestKey = 0;
    for (int row = ControlsPage::FIRST_CONTROL_ROW; row < page.defaultsRow(); ++row)
    {
        const std::string text = line(row);
        SCOPED_TRACE(text);
        ASSERT_GE(text.size(), padColumn + 2);
        EXPECT_EQ(text.substr(keyColumn - 2, 2), "  ");
        EXPECT_EQ(text.substr(padColumn - 2, 2), "  ");
        EXPECT_NE(text[keyColumn], ' ');
        EXPECT_NE(text[padColumn], ' ');
        EXPECT_EQ(text.find_first_of("<>"), std::string::npos);
        longestKey = std::max(longestKey, text.find(' ', keyColumn) - keyColumn);
    }
    EXPECT_EQ(longestKey, std::string("BACKSPACE").size());

    const auto* selected = static_cast<const StringMenuItem*>(menu.items.at(1).get());
    EXPECT_EQ(selected->indicator, '>');
    EXPECT_EQ(selected->closingIndicator, '<');
}

TEST_F(ControlsPageTest, KeyNamesAreShortenedToTheirColumn)
{
    EXPECT_EQ(ControlsPage::shownKeyName(SDLK_RSHIFT), "R SHIFT");
    EXPECT_EQ(ControlsPage::shownKeyName(SDLK_BACKSPACE), "BACKSPACE");
    EXPECT_EQ(ControlsPage::shownKeyName(SDLK_PRINT), "PRINT SCR");
    EXPECT_EQ(ControlsPage::shownKeyName('w'), "W");
}

// B on a control waits for a key, saying so on its line; the key pressed
// then is bound, whichever it is, the back key too.
TEST_F(ControlsPageTest, TheKeyPressedWhileWaitingIsBound)
{
    EXPECT_EQ(press(keys::B), ControlsPage::STAY);
    EXPECT_TRUE(page.isWaiting());
    EXPECT_EQ(line(1), "UP      KEY OR BUTTON? 5");

    EXPECT_EQ(press(SDLK_w), ControlsPage::STAY);
    EXPECT_FALSE(page.isWaiting());
    EXPECT_EQ(keyOf(SJ_UP), SDLK_w);
    EXPECT_EQ(line(1), "UP      W          -  ");
    EXPECT_TRUE(page.changed);

    // X's key while waiting is bound, not a way back.
    press(keys::DOWN);
    press(keys::B);
    EXPECT_EQ(press(keys::X), ControlsPage::STAY);
    EXPECT_EQ(keyOf(SJ_DOWN), SDLK_SPACE);
    EXPECT_EQ(keyOf(SJ_X), SDLK_DOWN);
    EXPECT_EQ(line(7), "X       DOWN       -  ");
    EXPECT_EQ(menu.getSelection(), 2);
}

// Nothing pressed for five seconds leaves the control as it was; F11
// and keys a map cannot name do not end the wait.
TEST_F(ControlsPageTest, TheWaitEndsAfterFiveSecondsOfNothing)
{
    pushKey(keys::B, true);
    frame();
    const unsigned started = clock.now;
    pushKey(keys::B, false);
    press(SDLK_F11);
    press(SDLK_WORLD_0);
    EXPECT_TRUE(page.isWaiting());
    struct Moment
    {
        unsigned waited;
        bool waiting;
        std::string line;
    };
    const Moment moments[] = {
        {999, true, "UP      KEY OR BUTTON? 5"},
        {1000, true, "UP      KEY OR BUTTON? 4"},
        {ControlsPage::WAIT_MS - 1, true, "UP      KEY OR BUTTON? 1"},
        {ControlsPage::WAIT_MS, false, "UP      UP         -  "},
    };
    for (const Moment& moment : moments)
    {
        SCOPED_TRACE(moment.waited);
        clock.now = started + moment.waited;
        page.update(*pad, menu, TitleMenu::Sounds());
        EXPECT_EQ(page.isWaiting(), moment.waiting);
        EXPECT_EQ(line(1), moment.line);
    }
    EXPECT_EQ(keyOf(SJ_UP), SDLK_UP);
    EXPECT_FALSE(page.changed);

    // The pad acts again.
    press(keys::DOWN);
    EXPECT_EQ(menu.getSelection(), 2);
}

TEST_F(ControlsPageTest, APadButtonBindsThePad)
{
    press(keys::DOWN);
    press(keys::B);
    pressPadButton(5);
    EXPECT_FALSE(page.isWaiting());
    EXPECT_EQ(BindingEditor(*pad).buttonOf(SJ_DOWN), 5);
    EXPECT_EQ(keyOf(SJ_DOWN), SDLK_DOWN) << "the keyboard keeps its key";
    EXPECT_EQ(line(2), "DOWN    DOWN       5  ");
}

TEST_F(ControlsPageTest, DefaultControlsComeBackAndBackLeaves)
{
    press(keys::B);
    press(SDLK_w);
    page.changed = false;
    for (int row = 1; row < 13; ++row)
        press(keys::DOWN);
    EXPECT_EQ(press(keys::B), ControlsPage::STAY);
    EXPECT_EQ(keyOf(SJ_UP), SDLK_UP);
    EXPECT_EQ(line(1), "UP      UP         -  ");
    EXPECT_TRUE(page.changed);
    press(keys::DOWN);
    EXPECT_EQ(press(keys::B), ControlsPage::LEAVE);
    EXPECT_EQ(press(keys::X), ControlsPage::LEAVE);
    EXPECT_EQ(press(keys::START), ControlsPage::START_GAME);
}

// The map is written when the page is left after a change, as a control
// map that gives the same controls at the next start.
TEST_F(ControlsPageTest, TheControlsAreSavedWhenThePageIsLeftAfterAChange)
{
    const std::string path = folder.file("config/controls.ctl");
    page.leave(*pad);
    EXPECT_FALSE(std::filesystem::exists(path));

    press(keys::B);
    press(SDLK_w);
    page.leave(*pad);
    KeyMapper saved;
    EXPECT_EQ(saved.loadControlMap(path), 0);
    EXPECT_EQ(saved.problem, "");
    SimpleJoy next;
    ASSERT_EQ(next.mapper.loadControlMap(path), 0);
    EXPECT_EQ(BindingEditor(next).keyOf(SJ_UP), SDLK_w);
    EXPECT_EQ(BindingEditor(next).keyOf(SJ_X), SDLK_SPACE);
}

TEST_F(ControlsPageTest, LeavingWhileWaitingStopsTheWait)
{
    press(keys::B);
    page.leave(*pad);
    EXPECT_FALSE(page.isWaiting());
    EXPECT_FALSE(pad->isCapturing());
}

TEST_F(ControlsPageTest, AFailedSaveSaysSoInOneLine)
{
    std::filesystem::create_directories(folder.file("config/controls.ctl"));
    press(keys::B);
    press(SDLK_w);
    testing::internal::CaptureStderr();
    page.leave(*pad);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quintavel: controls " + folder.file("config/controls.ctl") +
                  " cannot be written (Is a directory); they last until the game ends.\n");
}

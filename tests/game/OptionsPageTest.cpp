#include "game/OptionsPage.h"

#include "engine/audio/SoundClass.h"
#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/Text.h"
#include "engine/ui/Menu.h"
#include "engine/ui/StringMenuItem.h"
#include "game/PlayerSettings.h"
#include "tests/game/ScreenFixture.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// The page in a menu of its own, on a screen whose switch to full screen
// works (or not) as the test says.
class OptionsPageTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Tarnik::setApplicationName("Quintavel");
        page.switchScreen = [this] {
            if (!switchWorks)
                return TARNIK_ERROR;
            full = !full;
            return TARNIK_OK;
        };
        page.screenIsFull = [this] { return full; };
        page.show(menu, OptionsPage::MUSIC);
    }

    // The menu's font closes while the font library is still open.
    void TearDown() override
    {
        PlayerSettings().applyVolumes();
        GFX::setWholePixels(true);
        menu.clear();
        menu.font.reset();
        ScreenFixture::TearDown();
    }

    // A frame in which the key is pressed, then let go.
    OptionsPage::Outcome press(const int& key)
    {
        pushKey(key, true);
        pad->update();
        const OptionsPage::Outcome outcome = page.handleInput(*pad, menu, TitleMenu::Sounds());
        page.update(menu);
        menu.update();
        pushKey(key, false);
        pad->resetKeys();
        return outcome;
    }

    Lines lines() const
    {
        Lines texts;
        for (const auto& item : menu.items)
            texts.push_back(static_cast<const StringMenuItem&>(*item).text);
        return texts;
    }

    TempDir folder;
    PlayerSettings settings;
    OptionsPage page{settings, folder.file("config/settings.ini")};
    Menu menu;
    bool full = false;
    bool switchWorks = true;
};
} // namespace

TEST_F(OptionsPageTest, ShowsTheSettingsWithMusicSelected)
{
    EXPECT_EQ(lines(), (Lines{"Options", "Music        10", "Sounds       10", "Full screen  Off",
                              "Scaling      Whole pixels", "Controls", "Back"}));
    EXPECT_EQ(menu.getSelection(), OptionsPage::MUSIC);
    EXPECT_FALSE(menu.items[0]->isSelectable);
}

// LEFT and RIGHT change a volume by one within 0 to 10, heard at once;
// LEFT, RIGHT and B switch full screen, which only a screen that switched
// changes, and the scaling, which reaches the screen at once.
TEST_F(OptionsPageTest, LeftAndRightChangeTheSelectedSetting)
{
    const int LEFT = keys::LEFT, RIGHT = keys::RIGHT, DOWN = keys::DOWN, B = keys::B;
    struct Case
    {
        const char* name;
        std::vector<int> presses;
        bool switchWorks;
        int music, sounds;
        bool fullscreen;
        // A volume changed, to be written when the page is left.
        bool changed;
        // The settings file right after the presses: a switch of the
        // screen is written at once; nullptr for no file.
        const char* file;
        bool wholePixels = true;
    };
    const char* const FULL = "music=10\nsounds=10\nfullscreen=1\nscaling=whole\n";
    const char* const WINDOWED = "music=10\nsounds=10\nfullscreen=0\nscaling=whole\n";
    const Case cases[] = {
        {"RIGHT at the loudest", {RIGHT}, true, 10, 10, false, false, nullptr},
        {"LEFT three times", {LEFT, LEFT, LEFT}, true, 7, 10, false, true, nullptr},
        {"down to silent and no lower", std::vector<int>(12, LEFT), true, 0, 10, false, true, nullptr},
        {"up again", {LEFT, LEFT, RIGHT}, true, 9, 10, false, true, nullptr},
        {"sounds", {DOWN, LEFT, LEFT}, true, 10, 8, false, true, nullptr},
        {"full screen by RIGHT", {DOWN, DOWN, RIGHT}, true, 10, 10, true, false, FULL},
        {"and back by LEFT", {DOWN, DOWN, RIGHT, LEFT}, true, 10, 10, false, false, WINDOWED},
        {"full screen by B", {DOWN, DOWN, B}, true, 10, 10, true, false, FULL},
        {"a screen that cannot switch", {DOWN, DOWN, RIGHT, B}, false, 10, 10, false, false, nullptr},
        {"fill by LEFT", {DOWN, DOWN, DOWN, LEFT}, true, 10, 10, false, true, nullptr, false},
        {"and whole again by RIGHT", {DOWN, DOWN, DOWN, LEFT, RIGHT}, true, 10, 10, false, true, nullptr, true},
        {"fill by B", {DOWN, DOWN, DOWN, B}, true, 10, 10, false, true, nullptr, false},
        {"nothing on Controls", {DOWN, DOWN, DOWN, DOWN, LEFT, RIGHT}, true, 10, 10, false, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings = PlayerSettings();
        settings.applyVolumes();
        std::filesystem::remove(folder.file("config/settings.ini"));
        full = false;
        GFX::setWholePixels(true);
        switchWorks = c.switchWorks;
        page.changed = false;
        page.show(menu, OptionsPage::MUSIC);
        for (const int key : c.presses)
            EXPECT_EQ(press(key), OptionsPage::STAY);

        EXPECT_EQ(settings.music, c.music);
        EXPECT_EQ(settings.sounds, c.sounds);
        EXPECT_EQ(settings.fullscreen, c.fullscreen);
        EXPECT_EQ(full, c.fullscreen);
        EXPECT_EQ(page.changed, c.changed);
        if (c.file)
            EXPECT_EQ(folder.read("config/settings.ini"), c.file);
        else
            EXPECT_FALSE(std::filesystem::exists(folder.file("config/settings.ini")));
        EXPECT_EQ(SoundClass::getMusicVolume(), PlayerSettings::mixerVolume(c.music));
        EXPECT_EQ(Mix_Volume(0, -1), PlayerSettings::mixerVolume(c.sounds));
        EXPECT_EQ(lines()[OptionsPage::MUSIC], "Music        " + std::to_string(c.music));
        EXPECT_EQ(lines()[OptionsPage::SOUNDS], "Sounds       " + std::to_string(c.sounds));
        EXPECT_EQ(lines()[OptionsPage::FULL_SCREEN], std::string("Full screen  ") + (c.fullscreen ? "On" : "Off"));
        EXPECT_EQ(settings.wholePixels, c.wholePixels);
        EXPECT_EQ(GFX::getWholePixels(), c.wholePixels);
        EXPECT_EQ(lines()[OptionsPage::SCALING], std::string("Scaling      ") + (c.wholePixels ? "Whole pixels" : "Fill"));
    }
}

TEST_F(OptionsPageTest, WaysOffThePage)
{
    struct Case
    {
        const char* name;
        std::vector<int> presses;
        OptionsPage::Outcome outcome;
    };
    const Case cases[] = {
        {"X", {keys::X}, OptionsPage::LEAVE},
        {"Back", {keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::B}, OptionsPage::LEAVE},
        {"Controls", {keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::B}, OptionsPage::OPEN_CONTROLS},
        {"START", {keys::START}, OptionsPage::START_GAME},
        {"B on Music", {keys::B}, OptionsPage::STAY},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        page.show(menu, OptionsPage::MUSIC);
        OptionsPage::Outcome outcome = OptionsPage::STAY;
        for (const int key : c.presses)
            outcome = press(key);
        EXPECT_EQ(outcome, c.outcome);
    }
}

// A volume is written when the page is left after a change, and only
// then; full screen at once, with the volumes as they are.
TEST_F(OptionsPageTest, TheSettingsAreSavedAfterAChange)
{
    page.save();
    EXPECT_FALSE(std::filesystem::exists(folder.file("config/settings.ini")));

    press(keys::LEFT);
    EXPECT_FALSE(std::filesystem::exists(folder.file("config/settings.ini")));
    press(keys::DOWN);
    press(keys::DOWN);
    press(keys::B);
    EXPECT_EQ(folder.read("config/settings.ini"), "music=9\nsounds=10\nfullscreen=1\nscaling=whole\n");
    press(keys::UP);
    press(keys::UP);
    press(keys::LEFT);
    page.save();
    EXPECT_EQ(folder.read("config/settings.ini"), "music=8\nsounds=10\nfullscreen=1\nscaling=whole\n");
    EXPECT_FALSE(page.changed);
}

// F11 switches the screen while the page shows: the line follows.
TEST_F(OptionsPageTest, TheFullScreenLineFollowsF11)
{
    full = true;
    page.update(menu);
    EXPECT_EQ(lines()[OptionsPage::FULL_SCREEN], "Full screen  On");
    EXPECT_FALSE(page.changed) << "F11 keeps the setting itself";
}

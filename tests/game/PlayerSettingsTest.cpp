/*
 * Checks PlayerSettings on its own. take() reads a parsed SettingsFile and returns the names it
 * could not use. load() reports the file's state through its result code and at most one
 * standard-error line. save() and keepFullscreen() rewrite the file while keeping lines they do
 * not own. The tests also cover the per-player paths built from XDG_CONFIG_HOME or HOME, and
 * mixerVolume's mapping of levels 0 to 10 onto the mixer. Chosen and expectChosen compare all four
 * settings at once, and DEFAULTS is what a new PlayerSettings holds before reading anything.
 */
#include "game/PlayerSettings.h"

#include "engine/audio/SoundClass.h"
#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The scaling field defaults to whole pixels, so cases that never mention scaling can leave it
// out.
struct Chosen
{
    int music, sounds;
    bool fullscreen;
    bool wholePixels = true;
};

void expectChosen(const PlayerSettings& settings, const Chosen& chosen)
{
    EXPECT_EQ(settings.music, chosen.music);
    EXPECT_EQ(settings.sounds, chosen.sounds);
    EXPECT_EQ(settings.fullscreen, chosen.fullscreen);
    EXPECT_EQ(settings.wholePixels, chosen.wholePixels);
}

const Chosen DEFAULTS = {10, 10, false, true};

// The game has named itself, which names its folders and its messages.
class PlayerSettingsTest : public ::testing::Test
{
protected:
    // The name is set first because it appears in the folder names and at the start of every
    // message.
    void SetUp() override { Tarnik::setApplicationName("Quintavel"); }
};

TEST_F(PlayerSettingsTest, TakeTheValuesAFileGivesAndKeepTheDefaultForABadOne)
{
    struct Case
    {
        const char* name;
        std::string text;
        Chosen chosen;
        Names bad;
    };
    // take() keeps the default for each bad or missing value and keeps good values beside it. In
    // "the last line of a name", music=9 wins over music=2. In "huge numbers" the overflowing
    // value leaves music at 10 and lists it. A missing scaling line is not reported, unlike a
    // missing fullscreen line.
    const Case cases[] = {
        {"good", "music=3\nsounds=7\nfullscreen=1\nscaling=fill\n", {3, 7, true, false}, {}},
        {"whole pixels", "music=3\nsounds=7\nfullscreen=1\nscaling = whole \n", {3, 7, true, true}, {}},
        // Files written before there was a scaling setting.
        {"no scaling line", "music=3\nsounds=7\nfullscreen=1\n", {3, 7, true, true}, {}},
        {"scaling not understood", "music=3\nsounds=7\nfullscreen=1\nscaling=Fill\n", {3, 7, true, true},
         {"scaling"}},
        {"scaling empty", "music=3\nsounds=7\nfullscreen=1\nscaling=\n", {3, 7, true, true}, {"scaling"}},
        {"silent", "music=0\nsounds=0\nfullscreen=0\n", {0, 0, false}, {}},
        {"unknown names", "volume=2\nmusic=4\ncolour=red\nsounds=1\nfullscreen=0\nmusic2=9\n", {4, 1, false}, {}},
        {"spaces and a leading zero", " music = 07 \nsounds= 5\nfullscreen =1\r\n", {7, 5, true}, {}},
        {"the last line of a name", "music=2\nsounds=1\nfullscreen=1\nmusic=9\n", {9, 1, true}, {}},
        {"out of range", "music=11\nsounds=-1\nfullscreen=2\n", DEFAULTS, {"music", "sounds", "fullscreen"}},
        {"not whole numbers", "music=3.5\nsounds=x\nfullscreen=yes\n", DEFAULTS,
         {"music", "sounds", "fullscreen"}},
        {"huge numbers", "music=99999999999999999999\nsounds=4\nfullscreen=1\n", {10, 4, true}, {"music"}},
        {"missing values", "music=\nsounds=5\n", {10, 5, false}, {"music", "fullscreen"}},
        {"a truncated file", "music=3\nsounds=8\nfullscr", {3, 8, false}, {"fullscreen"}},
        {"cut in a value", "music=3\nsounds=8\nfullscreen=", {3, 8, false}, {"fullscreen"}},
        {"empty", "", DEFAULTS, {"music", "sounds", "fullscreen"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerSettings settings;
        // take() returns the names whose default was kept; unknown names such as volume or colour
        // are ignored, not listed.
        EXPECT_EQ(settings.take(SettingsFile::parse(c.text)), c.bad);
        expectChosen(settings, c.chosen);
    }
}

// A file the player can fix is named with what was wrong, in one line;
// no file at all is the first start and says nothing.
TEST_F(PlayerSettingsTest, LoadingSaysInOneLineWhatItCouldNotUse)
{
    const TempDir folder;
    // A folder named like a settings file, to check how load reports something that is not a
    // regular file.
    fs::create_directory(folder.file("folder.ini"));
    // Read as a file, a FIFO would hold the start until someone wrote to it.
    ASSERT_EQ(::mkfifo(folder.file("fifo.ini").c_str(), 0600), 0);
    struct Case
    {
        const char* name;
        std::string path;
        int result;
        Chosen chosen;
        std::string said;
    };
    // A missing file gives TARNIK_FILE_NOT_FOUND in silence, since it means the first start. A
    // parse error keeps the good values and names the bad ones. A folder or FIFO gives
    // TARNIK_ERROR with all defaults. The message uses "its default is" for one name and "their
    // defaults are" for several, joined with "and".
    const Case cases[] = {
        {"good", folder.write("good.ini", "music=3\nsounds=0\nfullscreen=1\n"), TARNIK_OK, {3, 0, true}, ""},
        {"no file", folder.file("none.ini"), TARNIK_FILE_NOT_FOUND, DEFAULTS, ""},
        {"garbled", folder.write("garbled.ini", "\x01\x02garbage\nmusic=loud\n"), TARNIK_PARSE_ERROR, DEFAULTS,
         "Quintavel: settings " + folder.file("garbled.ini") +
             " has no good value for music (0 to 10), sounds (0 to 10) and fullscreen (0 or 1); their defaults are "
             "used.\n"},
        {"truncated", folder.write("cut.ini", "music=3\nsounds=8\nfull"), TARNIK_PARSE_ERROR, {3, 8, false},
         "Quintavel: settings " + folder.file("cut.ini") +
             " has no good value for fullscreen (0 or 1); its default is used.\n"},
        {"scaling", folder.write("scaling.ini", "music=3\nsounds=8\nfullscreen=0\nscaling=2\n"),
         TARNIK_PARSE_ERROR, {3, 8, false},
         "Quintavel: settings " + folder.file("scaling.ini") +
             " has no good value for scaling (whole or fill); its default is used.\n"},
        {"a folder", folder.file("folder.ini"), TARNIK_ERROR, DEFAULTS,
         "Quintavel: settings " + folder.file("folder.ini") + " cannot be read (it is a folder); the defaults "
                                                               "are used.\n"},
        {"a FIFO", folder.file("fifo.ini"), TARNIK_ERROR, DEFAULTS,
         "Quintavel: settings " + folder.file("fifo.ini") + " cannot be read (it is a FIFO); the defaults are used.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerSettings settings;
        testing::internal::CaptureStderr();
        EXPECT_EQ(settings.load(c.path), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        expectChosen(settings, c.chosen);
    }
}

TEST_F(PlayerSettingsTest, SavedSettingsLoadBackFromAFolderMadeForThePlayerAlone)
{
    const TempDir home;
    const std::string path = home.file("config/quintavel/settings.ini");
    PlayerSettings settings;
    settings.music = 3;
    settings.sounds = 0;
    settings.fullscreen = true;
    settings.wholePixels = false;
    // save creates the missing config/quintavel folders on the way to the file.
    ASSERT_EQ(settings.save(path), TARNIK_OK);

    EXPECT_EQ(home.read("config/quintavel/settings.ini"), "music=3\nsounds=0\nfullscreen=1\nscaling=fill\n");
    // Only the owner may read, write or enter the created folder; group and others get no
    // permission bits.
    EXPECT_EQ(fs::status(home.file("config/quintavel")).permissions() & fs::perms::all, fs::perms::owner_all);
    PlayerSettings loaded;
    ASSERT_EQ(loaded.load(path), TARNIK_OK);
    expectChosen(loaded, {3, 0, true, false});
}

// The file stays the player's: what the player wrote, before the game
// started or while it ran, outlives the game's writes.
TEST_F(PlayerSettingsTest, ASaveKeepsThePlayersCommentsAndNamesTheGameDoesNotKnow)
{
    const TempDir folder;
    // load still takes music=2 but reports an error, because sounds and fullscreen are missing.
    const std::string path = folder.write("settings.ini", "# quiet at night\nmusic=2\nlanguage=eo\n");
    PlayerSettings settings;
    ASSERT_EQ(settings.load(path), TARNIK_PARSE_ERROR) << "sounds and fullscreen are missing";
    settings.sounds = 4;
    // keepFullscreen sets the field and saves. Existing lines stay in place, and the missing names
    // are appended in the order sounds, fullscreen, scaling.
    ASSERT_EQ(settings.keepFullscreen(true, path), TARNIK_OK);
    EXPECT_EQ(folder.read("settings.ini"),
              "# quiet at night\nmusic=2\nlanguage=eo\nsounds=4\nfullscreen=1\nscaling=whole\n");

    // The player rewrote the file while the game ran; the next save changes only the value on the
    // existing music line, keeping the player's order and trailing comment.
    folder.write("settings.ini",
                 "# quiet at night\nmusic=2\nlanguage=eo\nscaling=whole\nsounds=4\nfullscreen=1\n# and more\n");
    settings.music = 5;
    ASSERT_EQ(settings.save(path), TARNIK_OK);
    EXPECT_EQ(folder.read("settings.ini"),
              "# quiet at night\nmusic=5\nlanguage=eo\nscaling=whole\nsounds=4\nfullscreen=1\n# and more\n");
}

// Nothing is lost: what was there stays, the game plays on with the
// settings it has, and the player is told once.
TEST_F(PlayerSettingsTest, ASaveThatFailsSaysSoAndLeavesWhatWasThere)
{
    const TempDir folder;
    // A folder stands where the file should be, so every write to that path fails.
    fs::create_directory(folder.file("settings.ini"));
    folder.write("settings.ini/kept", "kept");
    PlayerSettings settings;
    settings.music = 4;

    testing::internal::CaptureStderr();
    EXPECT_EQ(settings.save(folder.file("settings.ini")), TARNIK_UNABLE_TO_SAVE);
    EXPECT_EQ(settings.keepFullscreen(true, folder.file("settings.ini")), TARNIK_UNABLE_TO_SAVE);
    // An empty path, which settingsPath gives when neither XDG_CONFIG_HOME nor HOME is set, is
    // reported as having no folder.
    EXPECT_EQ(settings.save(""), TARNIK_UNABLE_TO_SAVE);
    // Only two lines appear: the folder path is reported once although both save and
    // keepFullscreen fail on it, and the empty path adds the second.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quintavel: settings " + folder.file("settings.ini") +
                  " cannot be written (Is a directory); they last until the game ends.\n"
                  "Quintavel: settings cannot be written (there is no folder for it: HOME is not set); they last "
                  "until the game ends.\n");
    EXPECT_EQ(folder.read("settings.ini/kept"), "kept");
    EXPECT_EQ(settings.music, 4);
    // keepFullscreen sets the field before it tries to write, so the setting holds even though the
    // write failed.
    EXPECT_TRUE(settings.fullscreen) << "the screen is as the player switched it, kept or not";
}

TEST_F(PlayerSettingsTest, TheFilesAreInThePlayersConfigFolder)
{
    // XDG_CONFIG_HOME decides the folder when set; with it and HOME both unset, both paths are
    // empty.
    const ScopedVariable config("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(PlayerSettings::settingsPath(), "/somewhere/config/quintavel/settings.ini");
    EXPECT_EQ(PlayerSettings::controlMapPath(), "/somewhere/config/quintavel/controls.ctl");
    const ScopedVariable noConfig("XDG_CONFIG_HOME", nullptr);
    const ScopedVariable noHome("HOME", nullptr);
    EXPECT_EQ(PlayerSettings::settingsPath(), "");
    EXPECT_EQ(PlayerSettings::controlMapPath(), "");
}

// 0 is silent and 10 the mixer's loudest, the game's volume before there
// were settings; every step is heard.
TEST_F(PlayerSettingsTest, LevelsGoToTheMixerFromSilentToItsLoudest)
{
    EXPECT_EQ(PlayerSettings::mixerVolume(0), 0);
    // Level 10 gives 128, the loudest volume SDL_mixer accepts.
    EXPECT_EQ(PlayerSettings::mixerVolume(10), 128);
    // Each level must be strictly louder than the one below, so no step of the menu is silent.
    for (int level = 1; level <= 10; ++level)
        EXPECT_GT(PlayerSettings::mixerVolume(level), PlayerSettings::mixerVolume(level - 1)) << level;

    // applyVolumes acts on the open mixer, so audio is started before it and shut down after.
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(SoundClass::init(), 0);
    PlayerSettings settings;
    settings.music = 3;
    settings.sounds = 0;
    settings.applyVolumes();
    EXPECT_EQ(SoundClass::getMusicVolume(), PlayerSettings::mixerVolume(3));
    EXPECT_EQ(SoundClass::getVolume(), 0);
    // Default volumes are put back so that later tests start at level 10.
    PlayerSettings().applyVolumes();
    SoundClass::deInit();
    SDL_Quit();
}
} // namespace

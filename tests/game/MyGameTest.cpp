/*
 * Checks how the game starts up. It covers the window and title request that tarnikInit makes, the
 * choice of a working folder that holds images/ or font/, and how the player's settings file is
 * applied. It also covers the help and version options run through Engine::run, the F11
 * write-back, and which state ids stateLoop accepts. GFX modes, mixer volumes, SDL and the current
 * folder are process-wide, so tests that change them put the defaults back before they end.
 * Standard output and error are captured around each call whose messages are checked.
 */
#include "game/MyGame.h"

#include "engine/audio/SoundClass.h"
#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/Image.h"
#include "game/QuintavelStates.h"
#include "game/StateCredits.h"
#include "game/StateGameover.h"
#include "game/StateMain.h"
#include "game/StateTitle.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// The program runs from its data folder.
class MyGameTest : public DataFolderFixture
{
};

TEST_F(MyGameTest, StartsA320x240ScreenCaptionedQuintavelOnTheTitle)
{
    // Constructing the game already names the application, so the name can be checked before
    // tarnikInit runs.
    MyGame game;
    EXPECT_EQ(Tarnik::getApplicationName(), "Quintavel");

    // tarnikInit is what opens the video surface checked below; before it there is no window to
    // inspect.
    ASSERT_EQ(game.tarnikInit(), TARNIK_OK);

    ASSERT_NE(GFX::getVideoSurface(), nullptr);
    EXPECT_EQ(GFX::getVideoSurface()->w, 320);
    EXPECT_EQ(GFX::getVideoSurface()->h, 240);
    char* caption = nullptr;
    char* iconTitle = nullptr;
    SDL_WM_GetCaption(&caption, &iconTitle);
    ASSERT_NE(caption, nullptr);
    // The caption is the application name followed by the program's version string.
    EXPECT_STREQ(caption, "Quintavel V0.0.211.1135a");
    // tarnikInit does not build the title state itself: it leaves a change request for
    // STATE_TITLE, and the first stateLoop pass acts on it.
    EXPECT_TRUE(game.currentState->changeRequested);
    EXPECT_EQ(game.currentState->nextState, static_cast<unsigned>(STATE_TITLE));
}

// The game works in the first folder that holds pictures or fonts: the
// one it was started in, else the one chosen when it was built (this test
// program has no installation beside it). Without one it names the places
// it looked in and opens no window.
TEST_F(MyGameTest, TheGameWorksInTheFirstFolderWithItsDataOrSaysWhereItLooked)
{
    // An existing but empty folder, given as the built-in folder when that one must hold nothing
    // either.
    const TempDir elsewhere;
    // Canonical, so that it compares equal to current_path after the game changes into it.
    const std::string data = std::filesystem::canonical(QUINTAVEL_DATA_DIR).string();
    enum WorksIn
    {
        NOWHERE,
        HERE,
        BUILT_IN
    };
    struct Case
    {
        const char* name;
        std::vector<const char*> folders;
        std::string configured;
        WorksIn worksIn;
    };
    // Each case links only the named data folders into a fresh working folder. For example, "the
    // built-in folder" links just sounds, so the working folder has neither images/ nor font/ and
    // the game must move to data. In "fonts only", font/ alone is enough to stay put.
    const Case cases[] = {
        {"empty", {}, "", NOWHERE},
        {"sounds and music only", {"sounds", "music"}, "", NOWHERE},
        {"nothing in the built-in folder either", {}, elsewhere.path, NOWHERE},
        {"pictures only", {"images"}, data, HERE},
        {"fonts only", {"font"}, data, HERE},
        {"the built-in folder", {"sounds"}, data, BUILT_IN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TempDir folder;
        for (const char* name : c.folders)
            std::filesystem::create_directory_symlink(std::filesystem::path(QUINTAVEL_DATA_DIR) / name,
                                                      std::filesystem::path(folder.path) / name);
        // Each case starts in its own folder because a successful tarnikInit may change the
        // current folder.
        std::filesystem::current_path(folder.path);
        MyGame game;
        // With the folder beside the executable cleared, only the working folder and the
        // configured one are searched, whatever the test binary's location.
        game.dataSearch.fromExecutable.clear();
        game.dataSearch.configured = c.configured;

        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int code = game.tarnikInit();
        const std::string printed = ::testing::internal::GetCapturedStdout();
        const std::string errors = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(printed, "");
        if (c.worksIn != NOWHERE)
        {
            EXPECT_EQ(code, TARNIK_OK);
            EXPECT_EQ(errors, "");
            EXPECT_NE(SDL_GetVideoSurface(), nullptr);
            // HERE means the current folder is left as it was; BUILT_IN means the game changed
            // into the canonical data folder.
            EXPECT_EQ(std::filesystem::current_path().string(), c.worksIn == HERE ? folder.path : data);
            continue;
        }
        EXPECT_EQ(code, TARNIK_FILE_NOT_FOUND);
        // On failure tarnikInit returns before any video surface exists.
        EXPECT_EQ(SDL_GetVideoSurface(), nullptr) << "no window";
        // A failed search leaves the current folder unchanged.
        EXPECT_EQ(std::filesystem::current_path().string(), folder.path);
        // The message lists every folder searched. With no configured folder it names only the
        // working folder; in "nothing in the built-in folder either" it reads "<folder> or
        // <elsewhere>".
        const std::string looked = folder.path + (c.configured.empty() ? "" : " or " + c.configured);
        EXPECT_EQ(errors, "Quintavel: no game data (images/ or font/) in " + looked +
                              "; install the game's data again, or start the game in a folder that holds it\n");
    }
}

TEST_F(MyGameTest, FirstPassShowsTheTitle)
{
    MyGame game;
    ASSERT_EQ(game.tarnikInit(), TARNIK_OK);
    SDL_Surface* screen = GFX::getVideoSurface();
    // The screen is filled with a colour the title is not expected to show, so a matching pixel
    // later proves the title drew over it.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 200, 10, 10));

    // The first pass acts on the pending request from tarnikInit, builds the title state and
    // clears the request.
    ASSERT_TRUE(game.stateLoop());
    ASSERT_NE(dynamic_cast<StateTitle*>(game.currentState.get()), nullptr);
    EXPECT_FALSE(game.currentState->changeRequested);

    // Moving the timer's start 1000 ticks back makes the next pass find a frame due, so that pass
    // draws.
    game.frameTimer->startTicks -= 1000; // a frame is due
    ASSERT_TRUE(game.stateLoop());
    // The title picture covers the screen; its name is drawn at the top.
    Image picture;
    ASSERT_EQ(picture.loadImageNoKey("images/titlefinalblur0.png"), TARNIK_OK);
    GFX::lockSurface(screen);
    // One point is compared on the screen and on the loaded picture, each read while its surface
    // is locked.
    const Colour shown = GFX::getPixel(screen, 160, 40);
    GFX::unlockSurface(screen);
    GFX::lockSurface(picture.surfaces[0].first);
    const Colour meant = GFX::getPixel(picture.surfaces[0].first, 160, 40);
    GFX::unlockSurface(picture.surfaces[0].first);
    EXPECT_EQ(shown, meant);
}

// Every id of the game's table makes its state. The game-over screen
// writes its table into the player's folder, a scratch one in the tests.
TEST_F(MyGameTest, EveryStateIdOfTheTableMakesItsState)
{
    struct Case
    {
        unsigned id;
        const char* state;
    };
    // Only ids 1, 2, 4, 5 and 6 are in the table; ids outside it are covered by the death test
    // below.
    const Case cases[] = {
        {1, "BaseState"}, {2, "StateTitle"}, {4, "StateMain"}, {5, "StateCredits"}, {6, "StateGameover"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        MyGame game;
        ASSERT_EQ(game.tarnikInit(), TARNIK_OK);
        // The given id replaces the title request that tarnikInit left, so the next pass builds
        // that state instead.
        game.setInitialState(c.id);

        ASSERT_TRUE(game.stateLoop());

        ASSERT_NE(game.currentState, nullptr);
        EXPECT_FALSE(game.currentState->changeRequested);
        const BaseState* state = game.currentState.get();
        // The subclasses are tried in turn, so a state matching none of them, as id 1 should give,
        // stays named "BaseState".
        std::string made = "BaseState";
        if (dynamic_cast<const StateTitle*>(state))
            made = "StateTitle";
        else if (dynamic_cast<const StateMain*>(state))
            made = "StateMain";
        else if (dynamic_cast<const StateCredits*>(state))
            made = "StateCredits";
        else if (dynamic_cast<const StateGameover*>(state))
            made = "StateGameover";
        EXPECT_EQ(made, c.state);
    }
}

// The player's settings decide the start: the volumes, the scaling, and
// full screen, which -F asks for whatever they say, changing nothing in
// them. A file
// without good values starts with the defaults and says so in one line.
TEST_F(MyGameTest, ThePlayersSettingsDecideTheStart)
{
    struct Case
    {
        const char* name;
        const char* file; // null for none
        bool fullScreenOption;
        int music, sounds;
        bool fullscreen;
        bool wholePixels;
        bool said;
    };
    // "chosen" shows scaling=fill turning whole pixels off. "-F over a window" expects full screen
    // although the file says fullscreen=0, while the file itself stays as written. "garbled" falls
    // back to the defaults with one message line.
    const Case cases[] = {
        {"no file", nullptr, false, 10, 10, false, true, false},
        {"chosen", "music=3\nsounds=0\nfullscreen=1\nscaling=fill\n", false, 3, 0, true, false, false},
        {"-F over a window", "music=3\nsounds=4\nfullscreen=0\n", true, 3, 4, true, true, false},
        {"garbled", "\x7f\x45LF\x02\x01", false, 10, 10, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TempDir config;
        // Pointing XDG_CONFIG_HOME at the scratch folder makes the game read
        // quintavel/settings.ini there.
        const ScopedVariable configHome("XDG_CONFIG_HOME", config.path.c_str());
        std::filesystem::create_directories(config.file("quintavel"));
        if (c.file)
            config.write("quintavel/settings.ini", c.file);
        MyGame game;
        char program[] = "quintavel";
        char option[] = "-F";
        char* argv[] = {program, option};
        // With a count of 1 the -F entry in argv is never read.
        game.handleArgs(c.fullScreenOption ? 2 : 1, argv);

        testing::internal::CaptureStderr();
        ASSERT_EQ(game.tarnikInit(), TARNIK_OK);
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(said.empty(), !c.said) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.said ? 1 : 0);
        EXPECT_EQ(GFX::getFullscreen(), c.fullscreen);
        EXPECT_EQ(GFX::getWholePixels(), c.wholePixels);
        EXPECT_EQ(SoundClass::getMusicVolume(), PlayerSettings::mixerVolume(c.music));
        EXPECT_EQ(SoundClass::getVolume(), PlayerSettings::mixerVolume(c.sounds));
        // The file must come back byte for byte: neither -F nor fallen-back defaults are written
        // to it. With no file the expected text is empty.
        EXPECT_EQ(config.read("quintavel/settings.ini"), c.file ? c.file : "") << "the file as it was";

        // GFX and SoundClass keep their settings after the game is gone, so each case restores
        // them for the next.
        game.currentState.reset();
        GFX::setFullscreen(false);
        GFX::setWholePixels(true);
        PlayerSettings().applyVolumes();
    }
}

// The help names the options and where this player's files are; neither
// it nor the version starts anything.
TEST_F(MyGameTest, HelpAndVersionSayWhatThePlayerNeedsWithoutStarting)
{
    // Fixed XDG folders make the paths the help prints predictable.
    const ScopedVariable configHome("XDG_CONFIG_HOME", "/somewhere/config");
    const ScopedVariable dataHome("XDG_DATA_HOME", "/somewhere/data");
    const struct
    {
        const char* option;
        std::vector<std::string> said;
    } cases[] = {
        {"--help",
         {"Usage: quintavel [-C FILE] [-F]\n", "  --verify FILE  ", "  -h, --help ", "  --version ",
          "  /somewhere/config/quintavel/settings.ini\n", "  /somewhere/config/quintavel/controls.ctl\n",
          "  /somewhere/data/quintavel/scores.scr\n", "  /somewhere/data/quintavel/replays/\n", "images/ or font/"}},
        {"--version", {"Quintavel " + MyGame::programVersion() + "\n"}},
    };
    // Records which SDL subsystems are up, so the loop can check that neither option starts any.
    const Uint32 startedBefore = SDL_WasInit(SDL_INIT_EVERYTHING);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.option);
        std::string program = "quintavel";
        std::string option = c.option;
        char* argv[] = {program.data(), option.data()};
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // Engine::run handles both options itself and returns 0 without starting the game.
        EXPECT_EQ(Engine::run(std::make_unique<MyGame>(), 2, argv), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        for (const std::string& part : c.said)
            EXPECT_NE(out.find(part), std::string::npos) << part << " in:\n" << out;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), startedBefore);
    }
}

// F11 changes the full-screen setting and writes it at once, keeping the
// others as they were.
TEST_F(MyGameTest, F11KeepsTheScreenInTheSettings)
{
    const TempDir config;
    const ScopedVariable configHome("XDG_CONFIG_HOME", config.path.c_str());
    std::filesystem::create_directories(config.file("quintavel"));
    config.write("quintavel/settings.ini", "music=2\nsounds=5\nfullscreen=0\nscaling=fill\n");
    MyGame game;
    ASSERT_EQ(game.tarnikInit(), TARNIK_OK);

    // fullscreenSwitched reads the mode from GFX and writes only the fullscreen line, keeping
    // music, sounds and scaling.
    GFX::setFullscreen(true);
    game.fullscreenSwitched();
    EXPECT_EQ(config.read("quintavel/settings.ini"), "music=2\nsounds=5\nfullscreen=1\nscaling=fill\n");
    GFX::setFullscreen(false);
    game.fullscreenSwitched();
    EXPECT_EQ(config.read("quintavel/settings.ini"), "music=2\nsounds=5\nfullscreen=0\nscaling=fill\n");
    // The test restores the whole-pixel mode and the default volumes that tarnikInit took from the
    // file.
    GFX::setWholePixels(true);
    PlayerSettings().applyVolumes();
}

TEST(MyGameDeathTest, IdsOutsideTheTablePrintMessage9AndExitWith9)
{
    // The "threadsafe" style re-runs the test binary for the child process, rather than forking
    // the current process state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // These ids are outside the table: 0 below it, 3 in its gap, and 8 past its end.
    for (const unsigned id : {0u, 3u, 8u})
    {
        SCOPED_TRACE(id);
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO); // the message goes to standard output
                MyGame game;
                game.setInitialState(id);
                game.stateLoop();
            },
            ::testing::ExitedWithCode(TARNIK_UNDEFINED_STATE),
            "Tarnik says: The State was undefined\\. check stateManagement\\(\\)\\.");
    }
}
} // namespace

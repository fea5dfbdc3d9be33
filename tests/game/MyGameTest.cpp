#include "game/MyGame.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "engine/graphics/GFX.h"
#include "tests/engine/script/TempDir.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace
{
TEST(MyGame, StartsA320x240ScreenCaptionedQuintavelOnTheTitle)
{
    MyGame game;
    EXPECT_EQ(Tarnik::getApplicationName(), "Quintavel");

    ASSERT_EQ(game.tarnikInit(), TARNIK_OK);

    ASSERT_NE(GFX::getVideoSurface(), nullptr);
    EXPECT_EQ(GFX::getVideoSurface()->w, 320);
    EXPECT_EQ(GFX::getVideoSurface()->h, 240);
    char* caption = nullptr;
    char* iconTitle = nullptr;
    SDL_WM_GetCaption(&caption, &iconTitle);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption, "Quintavel V0.0.211.1135a");
    EXPECT_TRUE(game.currentState->changeRequested);
    EXPECT_EQ(game.currentState->nextState, static_cast<unsigned>(STATE_TITLE));
}

TEST(MyGame, FirstPassShowsAClearedScreen)
{
    MyGame game;
    ASSERT_EQ(game.tarnikInit(), TARNIK_OK);
    SDL_Surface* screen = GFX::getVideoSurface();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 200, 10, 10));

    ASSERT_TRUE(game.stateLoop());
    ASSERT_NE(game.currentState.get(), nullptr);
    EXPECT_FALSE(game.currentState->changeRequested);

    game.frameTimer->startTicks -= 1000; // a frame is due
    ASSERT_TRUE(game.stateLoop());
    GFX::lockSurface(screen);
    EXPECT_EQ(GFX::getPixel(screen, 160, 120), Colour(BLACK));
    GFX::unlockSurface(screen);
}

// Every id of the game's table makes a state, so the program starts and
// runs. The game-over screen writes its table into the working folder,
// here a fresh one.
TEST(MyGame, EveryStateIdOfTheTableMakesAState)
{
    const TempDir folder;
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    for (const unsigned id : {1u, 2u, 4u, 5u, 6u})
    {
        SCOPED_TRACE(id);
        MyGame game;
        game.setInitialState(id);

        ASSERT_TRUE(game.stateLoop());

        ASSERT_NE(game.currentState, nullptr);
        EXPECT_FALSE(game.currentState->changeRequested);
    }
    std::filesystem::current_path(previousFolder);
}

TEST(MyGameDeathTest, IdsOutsideTheTablePrintMessage9AndExitWith9)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const unsigned id : {0u, 3u, 7u})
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

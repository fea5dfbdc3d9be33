#pragma once

#include "engine/core/Tarnik.h"
#include "tests/game/ScreenFixture.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A screen after the game, run as the program runs it (see ScreenFixture)
// but from a fresh folder that sees the game's data, with the player's
// data folder inside it, so that "scores.scr" is written there and nowhere
// else.
class AfterGameFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The player's folders are named after the game, as MyGame names it.
        Tarnik::setApplicationName("Quintavel");
        ASSERT_FALSE(folder.path.empty());
        if (linkData)
            linkGameData(folder.path);
        std::filesystem::current_path(folder.path);
    }

    static void pushKeyDown(const int& key) { hold({key}); }

    // The player's data folder of the game.
    std::string playerFolder() const { return folder.file("data-home/quintavel"); }

    // Without the game's data: a folder with nothing in it.
    bool linkData = true;
    // Removed with the fixture, once TearDown has left it.
    TempDir folder;
    ScopedVariable dataHome{"XDG_DATA_HOME", folder.file("data-home").c_str()};
};

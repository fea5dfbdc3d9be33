#pragma once

#include "tests/game/ScreenFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

// A screen after the game, run as the program runs it (see ScreenFixture)
// but from a fresh folder that sees the game's data, so that "scores.scr"
// is written there and nowhere else.
class AfterGameFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ASSERT_FALSE(folder.path.empty());
        if (linkData)
            linkGameData(folder.path);
        std::filesystem::current_path(folder.path);
    }

    static void pushKeyDown(const int& key) { hold({key}); }

    // Without the game's data: a folder with nothing in it.
    bool linkData = true;
    // Removed with the fixture, once TearDown has left it.
    TempDir folder;
};

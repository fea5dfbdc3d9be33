#pragma once

#include "tests/game/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A screen after the game, run as the program runs it (see ScreenFixture)
// but from a fresh folder that sees the game's data, so that "scores.scr"
// is written there and nowhere else.
class AfterGameFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "quintavel-aftergame-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        if (linkData)
            linkGameData(folder);
        std::filesystem::current_path(folder);
    }

    void TearDown() override
    {
        ScreenFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void pushKeyDown(const int& key) { hold({key}); }

    // Without the game's data: a folder with nothing in it.
    bool linkData = true;
    std::filesystem::path folder;
};

#pragma once

#include "engine/audio/SoundClass.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/TextClass.h"
#include "engine/input/SimpleJoy.h"
#include "engine/util/Random.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// A screen after the game as the program runs it, headless: from a fresh
// folder that sees the game's data (so "scores.scr" is written there and
// nowhere else), on a 320x240 screen with fonts and the mixer, and a pad
// fed by key events pushed into SDL's queue.
class AfterGameFixture : public ::testing::Test
{
protected:
    // The keys of the default control map.
    static constexpr int KEY_UP = SDLK_UP;
    static constexpr int KEY_DOWN = SDLK_DOWN;
    static constexpr int KEY_B = SDLK_LALT;
    static constexpr int KEY_X = SDLK_SPACE;
    static constexpr int KEY_START = SDLK_RETURN;

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quintavel-aftergame-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        for (const char* data : {"font", "images", "music", "sounds", "credits"})
            if (linkData)
                std::filesystem::create_directory_symlink(std::filesystem::path(QUINTAVEL_DATA_DIR) / data,
                                                          folder / data);
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);

        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        GFX::setResolution(320, 240);
        ASSERT_EQ(GFX::resetScreen(), 0) << SDL_GetError();
        screen = GFX::getVideoSurface();
        TextClass::init();
        SoundClass::init();
        pad = std::make_unique<SimpleJoy>();
        Random::setSeed(2024);
    }

    void TearDown() override
    {
        pad.reset();
        SoundClass::deInit();
        TextClass::deInit();
        SDL_Quit();
        std::filesystem::current_path(previousFolder);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void pushKeyDown(const int& key)
    {
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = static_cast<SDLKey>(key);
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    // Without the game's data: a folder with nothing in it.
    bool linkData = true;
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    SDL_Surface* screen = nullptr;
    std::unique_ptr<SimpleJoy> pad;
};

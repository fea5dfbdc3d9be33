#pragma once

#include "engine/audio/SoundClass.h"
#include "engine/core/Clock.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/TextClass.h"
#include "engine/input/SimpleJoy.h"
#include "engine/util/Random.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/KeyEvents.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// A clock that stands still until told to move, installed for as long as
// it lives.
class FakeClock
{
public:
    explicit FakeClock(const unsigned& start = 1000) : now(start)
    {
        Clock::setSource([this] { return now; });
    }
    ~FakeClock() { Clock::setSource(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void advance(const unsigned& ms) { now += ms; }

    unsigned now;
};

// The keys of the default control map.
namespace keys
{
const int UP = SDLK_UP;
const int DOWN = SDLK_DOWN;
const int LEFT = SDLK_LEFT;
const int RIGHT = SDLK_RIGHT;
const int B = SDLK_LALT;
const int X = SDLK_SPACE;
const int START = SDLK_RETURN;
} // namespace keys

// A game screen as the program runs it, headless: from the data folder,
// on a 320x240 screen with fonts and the mixer, a pad fed by key events
// pushed into SDL's queue, a seeded random source and a fake clock.
class ScreenFixture : public DataFolderFixture
{
protected:
    static constexpr int SEED = 2024;
    // Frames start 34 ms apart.
    static constexpr unsigned FRAME_MS = 34;

    void SetUp() override
    {
        DataFolderFixture::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        GFX::setResolution(320, 240);
        ASSERT_EQ(GFX::resetScreen(), 0) << SDL_GetError();
        screen = GFX::getVideoSurface();
        TextClass::init();
        SoundClass::init();
        pad = std::make_unique<SimpleJoy>();
        Random::setSeed(SEED);
    }

    void TearDown() override
    {
        pad.reset();
        SoundClass::deInit();
        TextClass::deInit();
        SDL_Quit();
        DataFolderFixture::TearDown();
    }

    static void pushKey(const int& key, const bool& down) { KeyEvents::pushKey(key, down); }

    static void hold(std::initializer_list<int> pressed)
    {
        for (const int key : pressed)
            pushKey(key, true);
    }

    static void release(std::initializer_list<int> released)
    {
        for (const int key : released)
            pushKey(key, false);
    }

    FakeClock clock;
    SDL_Surface* screen = nullptr;
    std::unique_ptr<SimpleJoy> pad;
};

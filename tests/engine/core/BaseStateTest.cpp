/*
 * Tests BaseState's defaults on a real 320x240, 32-bit video surface set up through GFX. The tests
 * cover a fresh state's flags, base input, update and render only clearing the screen to GFX's
 * clear colour, the pixel layout of the pause symbol, and the no-argument forms reaching the
 * SDL_Surface overloads with the video surface. The clear colour is global GFX state, so SetUp and
 * TearDown both put it back to black.
 */
#include "engine/core/BaseState.h"

#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
class BaseStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        GFX::setResolution(320, 240);
        GFX::setBPP(32);
        // screen is cached only after resetScreen has created the surface.
        ASSERT_EQ(GFX::resetScreen(), 0);
        GFX::setClearColour(Colour(BLACK));
        screen = GFX::getVideoSurface();
    }
    // GFX settings outlive the test; they are restored so that the next SetUp starts from the same
    // state.
    void TearDown() override
    {
        GFX::setClearColour(Colour(BLACK));
        GFX::setBPP(0);
        SDL_Quit();
    }

    // Paints through SDL directly, so the starting picture does not depend on the code under test.
    void fillScreen(const Colour& colour)
    {
        SDL_FillRect(screen, nullptr, colour.getSDL_Uint32Colour(screen));
    }

    // Locked around getPixel, as SDL requires before reading a surface's pixels directly.
    Colour pixelAt(const int& x, const int& y)
    {
        GFX::lockSurface(screen);
        const Colour colour = GFX::getPixel(screen, x, y);
        GFX::unlockSurface(screen);
        return colour;
    }

    SDL_Surface* screen = nullptr;
};

TEST_F(BaseStateTest, FreshStateAsksToBeReplacedAndNothingElse)
{
    const BaseState state;

    EXPECT_TRUE(state.changeRequested);
    EXPECT_EQ(state.nextState, 0u);
    EXPECT_FALSE(state.quitRequested);
    EXPECT_FALSE(state.paused);
    EXPECT_FALSE(state.pauseNoticed);
    EXPECT_EQ(state.input, nullptr);
    EXPECT_TRUE(state.variables.empty());
}

// The red fill and blue clear colour differ, so every sampled pixel coming out blue shows that
// render cleared the whole screen; the flags show that handleInput and update changed nothing.
TEST_F(BaseStateTest, DrawsOnlyAClearedScreen)
{
    fillScreen(Colour(RED));
    GFX::setClearColour(Colour(BLUE));
    BaseState state;

    state.handleInput();
    state.update();
    state.render();

    for (const auto& point : std::vector<std::pair<int, int>>{{0, 0}, {319, 239}, {160, 120}, {75, 100}})
        EXPECT_EQ(pixelAt(point.first, point.second), Colour(BLUE)) << point.first << "," << point.second;
    EXPECT_EQ(state.nextState, 0u);
    EXPECT_FALSE(state.quitRequested);
    EXPECT_FALSE(state.paused);
}

// The symbol is drawn over the existing picture, so each bar is checked at its outline corners,
// inside, and one pixel outside, where the red background must remain.
TEST_F(BaseStateTest, PausedStateDrawsTheTwoBarsOverTheLastPicture)
{
    const Colour background(RED);
    const Colour dark(96, 96, 96, 255);
    const Colour light(240, 240, 240, 255);
    fillScreen(background);
    BaseState state;

    state.renderPaused();

    struct Case
    {
        int x, y;
        Colour colour;
    };
    const Case cases[] = {
        // left bar: outline (50,50)-(99,149), inside (51,51)-(98,148)
        {50, 50, dark}, {99, 149, dark}, {50, 149, dark}, {99, 50, dark},
        {51, 51, light}, {98, 148, light}, {75, 100, light},
        {49, 50, background}, {50, 49, background}, {100, 100, background}, {75, 150, background},
        // right bar, one pixel higher: outline (139,49)-(188,148), inside (140,50)-(187,147)
        {139, 49, dark}, {188, 148, dark}, {139, 148, dark}, {188, 49, dark},
        {140, 50, light}, {187, 147, light},
        {139, 48, background}, {138, 100, background}, {189, 100, background}, {160, 149, background},
        // between and around the bars
        {120, 100, background}, {0, 0, background}, {319, 239, background},
    };
    for (const Case& test : cases)
        EXPECT_EQ(pixelAt(test.x, test.y), test.colour) << test.x << "," << test.y;
}

// A state without its own paused input handling falls through to the virtual handleInput.
TEST_F(BaseStateTest, PausedInputDefaultsToTheStatesOwnInput)
{
    struct InputCounter : BaseState
    {
        void handleInput() override { ++calls; }
        int calls = 0;
    };
    InputCounter state;

    state.handleInputPaused();

    EXPECT_EQ(state.calls, 1);
}

// Called through a BaseState reference so that virtual dispatch reaches the overrides; each
// no-argument form must pass the video surface on.
TEST_F(BaseStateTest, ScreenFormsDrawOnTheVideoSurface)
{
    struct SurfaceRecorder : BaseState
    {
        void render(SDL_Surface* surface) override { rendered = surface; }
        void renderPaused(SDL_Surface* surface) override { renderedPaused = surface; }
        void drawPauseSymbol(SDL_Surface* surface) override { symbol = surface; }
        SDL_Surface* rendered = nullptr;
        SDL_Surface* renderedPaused = nullptr;
        SDL_Surface* symbol = nullptr;
    };
    SurfaceRecorder recorder;
    BaseState& state = recorder; // as the engine calls it

    state.render();
    state.renderPaused();
    state.drawPauseSymbol();

    EXPECT_EQ(recorder.rendered, screen);
    EXPECT_EQ(recorder.renderedPaused, screen);
    EXPECT_EQ(recorder.symbol, screen);
}

} // namespace

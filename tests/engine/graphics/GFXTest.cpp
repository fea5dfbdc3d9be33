/*
 * Exercises the GFX module against a live SDL video subsystem: opening the screen (depth, size,
 * full screen, whole-pixel scaling), the comfortable-scale arithmetic, and pixel-level drawing
 * (set and get pixel, clipping, clearing, static, border colouring, cropping). GFXScreen starts
 * SDL video for each test and records the display's depth and size before any mode is opened. Its
 * TearDown puts GFX's static settings back, because those settings outlive a test within the
 * process. GFXDrawing adds an open 32-bit 320x240 screen. Its drawnPixels helper finds what an
 * effect drew by running the effect on two differently filled surfaces. Tests of random static
 * seed Random::scenery() so that both runs draw the same picture.
 */
#include "engine/graphics/GFX.h"

#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"
#include "tests/support/ScopedVariable.h"

#include <SDL/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace
{
using Point = std::pair<int, int>;
using Points = std::set<Point>;

// Returns "(unset)" when the variable is absent, so a test can tell an unset variable from one set
// to an empty string.
std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

class GFXScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL_Init must succeed before SDL_GetVideoInfo, and reading the info before any mode is
        // set gives the desktop's format and size, which later serve as expected values.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        const SDL_VideoInfo* info = SDL_GetVideoInfo();
        ASSERT_NE(info, nullptr);
        displayDepth = info->vfmt->BitsPerPixel;
        displayWidth = info->current_w;
        displayHeight = info->current_h;
    }
    void TearDown() override
    {
        // These GFX settings are static and carry over to the next test, so each is reset here;
        // SDL_Quit comes last so the next SetUp starts a fresh video subsystem.
        GFX::setBPP(0);
        GFX::setFullscreen(false);
        GFX::setWholePixels(true);
        GFX::setResolution(320, 240);
        GFX::setClearColour(Colour(BLACK));
        SDL_Quit();
    }

    // Filled by SetUp from the desktop; they are the expected results when a test asks for depth 0
    // or no resolution.
    int displayDepth = 0;
    int displayWidth = 0;
    int displayHeight = 0;
};

// A 320x240 screen in 32 bits, so that colours read back exactly.
class GFXDrawing : public GFXScreen
{
protected:
    void SetUp() override
    {
        GFXScreen::SetUp();
        GFX::setBPP(32);
        GFX::setResolution(320, 240);
        // resetScreen returns 0 on success; the screen pointer is only fetched once the mode is
        // open.
        ASSERT_EQ(GFX::resetScreen(), 0);
        screen = GFX::getVideoSurface();
    }

    // An off-screen surface in the display's format.
    SDL_Surface* makeSurface(const int& width = 320, const int& height = 240)
    {
        // The surface copies the screen's depth and channel masks, so GFX's pixel routines see the
        // same layout on both. EXPECT_NE is used rather than ASSERT_NE because a gtest ASSERT can
        // only be used in a function returning void.
        const SDL_PixelFormat* format = screen->format;
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format->BitsPerPixel,
                                                    format->Rmask, format->Gmask, format->Bmask, format->Amask);
        EXPECT_NE(surface, nullptr);
        return surface;
    }

    static void fill(SDL_Surface* surface, const Colour& colour)
    {
        SDL_FillRect(surface, nullptr, colour.getSDL_Uint32Colour(surface));
    }

    static Colour pixelAt(SDL_Surface* surface, const int& x, const int& y)
    {
        // Direct pixel reads need the surface locked, so each read is wrapped in lock and unlock.
        GFX::lockSurface(surface);
        const Colour colour = GFX::getPixel(surface, x, y);
        GFX::unlockSurface(surface);
        return colour;
    }

    // The pixels an effect draws: it runs on two surfaces filled with
    // different colours; the pixels it drew match, the others do not. The
    // effect must draw the same picture both times.
    Points drawnPixels(const std::function<void(SDL_Surface*)>& effect)
    {
        SDL_Surface* first = makeSurface();
        SDL_Surface* second = makeSurface();
        // The two backgrounds differ in every channel, so an untouched pixel never matches between
        // the surfaces; a drawn pixel matches only if the effect wrote the same colour both times.
        fill(first, Colour(0, 1, 2, 255));
        fill(second, Colour(250, 251, 252, 255));
        effect(first);
        effect(second);
        Points drawn;
        // The scan is fixed at 320x240, the default size from makeSurface, and the helper frees
        // both surfaces before returning.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (pixelAt(first, x, y) == pixelAt(second, x, y))
                    drawn.insert({x, y});
        SDL_FreeSurface(first);
        SDL_FreeSurface(second);
        return drawn;
    }

    SDL_Surface* screen = nullptr;
};

TEST_F(GFXScreen, OpensTheDisplaysDepthUnlessAskedForEightSixteenOrThirtyTwoBits)
{
    struct Case
    {
        int requested;
        int opened; // 0: the display's depth
    };
    // Depths 0, 24 and 15 fall back to the display's depth; only 8, 16 and 32 are opened as asked.
    const Case cases[] = {{0, 0}, {24, 0}, {15, 0}, {8, 8}, {16, 16}, {32, 32}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.requested);
        GFX::setBPP(test.requested);
        GFX::setResolution(320, 240);

        ASSERT_EQ(GFX::resetScreen(), 0);

        ASSERT_NE(GFX::getVideoSurface(), nullptr);
        EXPECT_EQ(GFX::getVideoSurface()->format->BitsPerPixel, test.opened ? test.opened : displayDepth);
        EXPECT_EQ(GFX::getXResolution(), 320);
        EXPECT_EQ(GFX::getYResolution(), 240);
    }
}

TEST_F(GFXScreen, NoResolutionOpensTheDisplaysSizeAndStoresIt)
{
    // With no arguments the display's size is used, and resetScreen must write it back so that
    // getXResolution and getYResolution report it.
    GFX::setResolution();

    ASSERT_EQ(GFX::resetScreen(), 0);

    ASSERT_NE(GFX::getVideoSurface(), nullptr);
    EXPECT_EQ(GFX::getVideoSurface()->w, displayWidth);
    EXPECT_EQ(GFX::getVideoSurface()->h, displayHeight);
    EXPECT_EQ(GFX::getXResolution(), displayWidth);
    EXPECT_EQ(GFX::getYResolution(), displayHeight);
}

TEST_F(GFXScreen, FullScreenSwitchReachesTheVideoMode)
{
    for (const bool fullscreen : {true, false})
    {
        SCOPED_TRACE(fullscreen);
        GFX::setFullscreen(fullscreen);
        GFX::setResolution(320, 240);
        ASSERT_EQ(GFX::resetScreen(), 0);
        EXPECT_EQ((GFX::getVideoSurface()->flags & SDL_FULLSCREEN) != 0, fullscreen);
    }
}

// The switch keeps the surface that drawables hold, from either start.
TEST_F(GFXScreen, ToggleSwitchesFullScreenBothWaysKeepingTheSurface)
{
    for (const bool startFullscreen : {false, true})
    {
        SCOPED_TRACE(startFullscreen);
        GFX::setFullscreen(startFullscreen);
        GFX::setResolution(320, 240);
        ASSERT_EQ(GFX::resetScreen(), 0);
        SDL_Surface* screen = GFX::getVideoSurface();
        for (const bool fullscreen : {!startFullscreen, startFullscreen})
        {
            // Toggling twice from each start flips the mode and then returns it.
            ASSERT_EQ(GFX::toggleFullscreen(), 0);
            EXPECT_EQ(GFX::getFullscreen(), fullscreen);
            // Pointers to the screen held elsewhere must stay valid, so the toggle has to keep the
            // same SDL_Surface.
            ASSERT_EQ(GFX::getVideoSurface(), screen);
            EXPECT_EQ((screen->flags & SDL_FULLSCREEN) != 0, fullscreen);
            EXPECT_EQ(screen->w, 320);
            EXPECT_EQ(screen->h, 240);
        }
    }
}

// Whether SDL 2's renderer under the SDL 1.2 layer scales by whole
// factors: 1 or 0, or -1 when there is no renderer to ask.
int rendererScalesByWholeFactors()
{
    // RTLD_NOLOAD returns a handle only for a library already loaded, so nothing new is loaded;
    // without both libraries the result stays -1.
    void* layer = dlopen("libSDL-1.2.so.0", RTLD_NOW | RTLD_NOLOAD);
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    int whole = -1;
    if (layer && sdl2)
    {
        // Each symbol is looked up by name; a missing one leaves its pointer null and the chain
        // below stops with -1.
        const auto layerWindow = reinterpret_cast<void* (*)()>(dlsym(layer, "SDL12COMPAT_GetWindow"));
        const auto getRenderer = reinterpret_cast<void* (*)(void*)>(dlsym(sdl2, "SDL_GetRenderer"));
        const auto integerScale = reinterpret_cast<int (*)(void*)>(dlsym(sdl2, "SDL_RenderGetIntegerScale"));
        void* window = layerWindow ? layerWindow() : nullptr;
        void* renderer = window && getRenderer ? getRenderer(window) : nullptr;
        if (renderer && integerScale)
            whole = integerScale(renderer);
    }
    // Each successful dlopen raised the library's reference count, so each handle is closed again.
    for (void* library : {layer, sdl2})
        if (library)
            dlclose(library);
    return whole;
}

// The choice reaches SDL 2 for every mode opened, through every switch
// between window and full screen, and at once for the open screen.
TEST_F(GFXScreen, WholePixelsReachTheRendererOfEveryModeAndSwitch)
{
    // The expectations accept only 1 or 0, so a result of -1 fails this test when no SDL 2
    // renderer can be found.
    for (const bool whole : {true, false})
    {
        SCOPED_TRACE(whole ? "whole pixels" : "fill");
        GFX::setWholePixels(whole);
        EXPECT_EQ(GFX::getWholePixels(), whole);
        for (const bool startFullscreen : {false, true})
        {
            GFX::setFullscreen(startFullscreen);
            GFX::setResolution(320, 240);
            ASSERT_EQ(GFX::resetScreen(), 0);
            EXPECT_EQ(rendererScalesByWholeFactors(), whole ? 1 : 0) << "opened";
            ASSERT_EQ(GFX::toggleFullscreen(), 0);
            EXPECT_EQ(rendererScalesByWholeFactors(), whole ? 1 : 0) << "switched";
            // Changing the setting while the screen is open must reach the renderer at once,
            // without a new resetScreen; it is set back before the next start.
            GFX::setWholePixels(!whole);
            EXPECT_EQ(rendererScalesByWholeFactors(), whole ? 0 : 1) << "changed on the open screen";
            GFX::setWholePixels(whole);
        }
    }
}

TEST(GFXScale, ComfortableScaleIsTheLargestWholeFactorWithinMostOfTheDesktop)
{
    struct Case
    {
        int desktopWidth, desktopHeight, width, height, scale;
    };
    // The cases pin the factor to whole multiples that fit in 85% of the desktop, with 1 as the
    // floor. For 1920x1080: 0.85 x 1920 = 1632 allows 5, but 0.85 x 1080 = 918 allows only 3
    // (720), so 3. For 640x480, 408 is under 480, yet the answer is 1. Zero or negative sizes also
    // give 1.
    const Case cases[] = {
        {1920, 1080, 320, 240, 3}, {1280, 1024, 320, 240, 3}, {1366, 768, 320, 240, 2},
        {1024, 768, 320, 240, 2},  {2560, 1440, 320, 240, 5}, {3840, 2160, 320, 240, 7},
        {800, 600, 320, 240, 2},   {640, 480, 320, 240, 1},   {320, 240, 320, 240, 1},
        // Limited by the height on a wide desktop, by the width on a portrait one.
        {5120, 1080, 320, 240, 3}, {1080, 1920, 320, 240, 2},
        // Three times 240 is exactly 85% of 847 1/17.
        {4000, 848, 320, 240, 3},  {4000, 847, 320, 240, 2},  {1130, 4000, 320, 240, 3},
        {1129, 4000, 320, 240, 2},
        // A screen as large as the desktop, and sizes SDL did not know.
        {1920, 1080, 1920, 1080, 1}, {1920, 1080, 0, 0, 1},  {0, 0, 320, 240, 1},
        {-1, 1080, 320, 240, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.desktopWidth) + "x" + std::to_string(test.desktopHeight) + " for " +
                     std::to_string(test.width) + "x" + std::to_string(test.height));
        EXPECT_EQ(GFX::comfortableScale(test.desktopWidth, test.desktopHeight, test.width, test.height), test.scale);
    }
}

// The scaling a shown window gets on a real desktop is checked end to end
// under Xvfb; the dummy driver here shows no window, so nothing is enlarged.
TEST_F(GFXScreen, OpeningTheScreenLeavesAWindowNobodySeesUnscaledUnlessThePlayerSetIt)
{
    // If the desktop only allowed a factor of 1, an unscaled window would look the same as a
    // scaled one, so the test stops here.
    ASSERT_GT(GFX::comfortableScale(displayWidth, displayHeight, 320, 240), 1) << "a desktop too small to tell";
    struct Case
    {
        const char* before; // nullptr: unset
        std::string after;
    };
    // An unset or empty variable ends as "1"; any value the player set, including a fraction, is
    // left as it was.
    const Case cases[] = {{nullptr, "1"}, {"", "1"}, {"1", "1"}, {"3", "3"}, {"2.5", "2.5"}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.before ? test.before : "(unset)");
        const ScopedVariable scaling("SDL12COMPAT_WINDOW_SCALING", test.before);
        GFX::setResolution(320, 240);
        ASSERT_EQ(GFX::resetScreen(), 0);
        // resetScreen itself must have written this variable, since the player's value only
        // reaches it through ScopedVariable.
        EXPECT_EQ(variable("SDL12COMPAT_WINDOW_SCALING"), test.after);
        // The game still draws on a surface of the size it asked for.
        EXPECT_EQ(GFX::getVideoSurface()->w, 320);
        EXPECT_EQ(GFX::getVideoSurface()->h, 240);
    }
}

TEST_F(GFXDrawing, PixelsWrittenAreReadBack)
{
    const Colour colours[] = {Colour(RED), Colour(12, 34, 56, 255), Colour(WHITE), Colour(BLACK)};
    // Both corners and an inner point are used so that both ends of the surface's rows and columns
    // are covered.
    const Point points[] = {{0, 0}, {319, 239}, {17, 203}};
    for (const Colour& colour : colours)
        for (const Point& point : points)
        {
            GFX::setPixel(point.first, point.second, colour);
            EXPECT_EQ(GFX::getPixel(point.first, point.second), colour) << point.first << "," << point.second;
        }
}

TEST_F(GFXDrawing, ReadsPixelsOfEveryByteSize)
{
    struct Case
    {
        int bitsPerPixel;
        Uint32 rMask, gMask, bMask;
    };
    // The cases give 1, 2, 3 and 4 bytes per pixel; the 8-bit case has zero masks and needs the
    // palette below.
    const Case cases[] = {
        {8, 0, 0, 0},
        {16, 0xF800, 0x07E0, 0x001F},
        {24, 0xFF0000, 0x00FF00, 0x0000FF},
        {32, 0xFF0000, 0x00FF00, 0x0000FF},
    };
    const Colour corner(RED), middle(CYAN), background(BLACK);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.bitsPerPixel);
        SDL_Surface* surface =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 7, 5, test.bitsPerPixel, test.rMask, test.gMask, test.bMask, 0);
        ASSERT_NE(surface, nullptr);
        if (test.bitsPerPixel == 8)
        {
            // Black is put at palette index 0 so that SDL_MapRGB(0, 0, 0) below maps the
            // background to it.
            SDL_Color palette[3] = {background.getSDL_Colour(), corner.getSDL_Colour(), middle.getSDL_Colour()};
            SDL_SetColors(surface, palette, 0, 3);
        }
        const auto put = [surface](const int& x, const int& y, const Colour& colour) {
            // SDL 1.2 keeps rectangle coordinates as Sint16, hence the casts.
            SDL_Rect dot = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            SDL_FillRect(surface, &dot, SDL_MapRGB(surface->format, colour.red, colour.green, colour.blue));
        };
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        put(6, 4, corner);
        put(3, 2, middle);

        EXPECT_EQ(pixelAt(surface, 6, 4), corner);
        EXPECT_EQ(pixelAt(surface, 3, 2), middle);
        // Checking the pixel just left of the corner and the one just above the middle shows
        // whether reads use the right byte size and row pitch.
        EXPECT_EQ(pixelAt(surface, 5, 4), background);
        EXPECT_EQ(pixelAt(surface, 3, 1), background);
        SDL_FreeSurface(surface);
    }
}

TEST_F(GFXDrawing, NoSurfaceReadsMagenta)
{
    // A null surface reads as opaque magenta instead of failing.
    EXPECT_EQ(GFX::getPixel(nullptr, 0, 0), Colour(255, 0, 255, 255));
}

TEST_F(GFXDrawing, PixelsOutsideTheClipRectangleAreDropped)
{
    SDL_Surface* surface = makeSurface();
    fill(surface, Colour(BLACK));
    // This clip covers columns and rows 10 to 14. Points 9 and 15 lie just outside it on each
    // side; (-1, -1) and (320, 240) lie off the surface.
    SDL_Rect clip = {10, 10, 5, 5};
    SDL_SetClipRect(surface, &clip);

    for (const Point& point : {Point{9, 12}, Point{15, 12}, Point{12, 15}, Point{-1, -1}, Point{320, 240}})
        GFX::setPixel(surface, point.first, point.second, Colour(RED));
    GFX::setPixel(surface, 12, 12, Colour(RED));

    // The clip is removed before reading back.
    SDL_SetClipRect(surface, nullptr);
    EXPECT_EQ(pixelAt(surface, 12, 12), Colour(RED));
    for (const Point& point : {Point{9, 12}, Point{15, 12}, Point{12, 15}, Point{0, 0}, Point{319, 239}})
        EXPECT_EQ(pixelAt(surface, point.first, point.second), Colour(BLACK)) << point.first << "," << point.second;
    SDL_FreeSurface(surface);
}

TEST_F(GFXDrawing, ClearScreenFillsWithTheClearColour)
{
    // The screen starts red so that a clear doing nothing would fail.
    fill(screen, Colour(RED));
    GFX::setClearColour(Colour(BROWN));

    GFX::clearScreen();

    EXPECT_EQ(GFX::getClearColour(), Colour(BROWN));
    EXPECT_EQ(pixelAt(screen, 0, 0), Colour(BROWN));
    EXPECT_EQ(pixelAt(screen, 319, 239), Colour(BROWN));
}

// The static's grid is anchored at (x2 - 1, y2 - 1) and steps up and left
// while at least (x1 - 1, y1 - 1); a thickness leaves out the inside.
TEST_F(GFXDrawing, StaticDotsLieOnAGridFromTheBottomRight)
{
    struct Case
    {
        const char* name;
        int x1, y1, x2, y2, step, thickness;
        Points dots;
    };
    // With x1 = 11 and x2 = 20, the grid starts at 19 and steps by 3 down to 10, the lowest value
    // still at least 10. The frame of 2 leaves out only (16, 16).
    Points fullGrid;
    for (const int x : {10, 13, 16, 19})
        for (const int y : {10, 13, 16, 19})
            fullGrid.insert({x, y});
    Points frameGrid = fullGrid;
    frameGrid.erase({16, 16});
    // In the last case the grid starts at (31, 40); the next steps, 26 and 35, fall below 29 and
    // 39, so only one dot is drawn.
    const Case cases[] = {
        {"whole area", 11, 11, 20, 20, 3, -1, fullGrid},
        {"frame of 2", 11, 11, 20, 20, 3, 2, frameGrid},
        {"step 1 over 2x2", 5, 5, 7, 7, 1, -1, {{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 5}, {5, 6}, {6, 4}, {6, 5}, {6, 6}}},
        {"step larger than the area", 30, 40, 32, 41, 5, -1, {{31, 40}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const Points dots = drawnPixels([&](SDL_Surface* surface) {
            // Seeding inside the effect gives both runs the same shades; otherwise dots of
            // different greys would not match and drawnPixels would drop them.
            Random::scenery()->seed(7);
            GFX::renderStatic(surface, test.x1, test.y1, test.x2, test.y2, test.step, test.thickness);
        });
        EXPECT_EQ(dots, test.dots);
    }
}

TEST_F(GFXDrawing, StaticOfTheCreditsScreenIsThreeGreys)
{
    const Points dots = drawnPixels([](SDL_Surface* surface) {
        Random::scenery()->seed(11);
        GFX::renderStatic(surface, 155, 5, 315, 235, 4, -1);
    });

    // columns 314 down to 154, rows 234 down to 6, every fourth
    EXPECT_EQ(dots.size(), 41u * 58u);
    EXPECT_EQ(dots.begin()->first, 154);
    EXPECT_EQ(dots.rbegin()->first, 314);
    // The overload without a surface draws on the screen; the same seed repeats the dots found
    // above, so their colours can be read there.
    fill(screen, Colour(RED));
    Random::scenery()->seed(11);
    GFX::renderStatic(155, 5, 315, 235, 4, -1);
    std::set<int> shades;
    for (const Point& dot : dots)
    {
        const Colour colour = pixelAt(screen, dot.first, dot.second);
        ASSERT_TRUE(colour.red == colour.green && colour.green == colour.blue) << dot.first << "," << dot.second;
        shades.insert(colour.red);
    }
    EXPECT_EQ(shades, (std::set<int>{0, 64, 128}));
}

TEST_F(GFXDrawing, StaticLeavesTheSharedRandomLimitsAtZeroToTwo)
{
    // Limits of 100 to 200 that survived the call would give no value from 0 to 2.
    Random::setLimits(100, 200);

    GFX::renderStatic(0, 0, 10, 10, 3, -1);

    std::set<int> drawn;
    // 300 draws are enough to see all three values and to show that no other value appears.
    for (int i = 0; i < 300; ++i)
        drawn.insert(Random::nextInt());
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_F(GFXDrawing, BorderColourDriftsFromPixelToPixelRightToLeftBottomToTop)
{
    fill(screen, Colour(BLACK));

    // The area is x 300 to 301 and y 10 to 11, with x2 and y2 excluded. Starting from (10, 20,
    // 30): at (301, 11), red = 10 + 11 - 301 = -280, which is 232 in 8 bits; green = 242; blue =
    // 10 + 30 - 20 = 20. Next comes (301, 10): red = 232 + 10 - 301, giving 197. So each column
    // runs bottom to top, and columns run right to left. The alpha of 7 comes out as 255.
    GFX::borderColouring(300, 10, 302, 12, -1, Colour(10, 20, 30, 7));

    // Each pixel: red and green + row - column, blue = red + blue - green of
    // the one before, in 8 bits.
    EXPECT_EQ(pixelAt(screen, 301, 11), Colour(232, 242, 20, 255));
    EXPECT_EQ(pixelAt(screen, 301, 10), Colour(197, 207, 10, 255));
    EXPECT_EQ(pixelAt(screen, 300, 11), Colour(164, 174, 0, 255));
    EXPECT_EQ(pixelAt(screen, 300, 10), Colour(130, 140, 246, 255));
    EXPECT_EQ(pixelAt(screen, 302, 11), Colour(BLACK));
    EXPECT_EQ(pixelAt(screen, 301, 12), Colour(BLACK));
}

TEST_F(GFXDrawing, BorderColourFillsTheAreaOrAFrameOfTheGivenWidth)
{
    const int x1 = 20, y1 = 30, x2 = 40, y2 = 46;
    struct Case
    {
        int thickness;
        std::size_t count;
    };
    // 20x16 = 320 pixels; a frame of 3 leaves out 13x9 inside.
    const Case cases[] = {{-1, 320u}, {3, 320u - 13u * 9u}, {0, 20u + 15u}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.thickness);
        const Points drawn = drawnPixels([&](SDL_Surface* surface) {
            GFX::borderColouring(surface, x1, y1, x2, y2, test.thickness, Colour(CYAN));
        });

        EXPECT_EQ(drawn.size(), test.count);
        for (const Point& pixel : drawn)
        {
            const int x = pixel.first, y = pixel.second;
            ASSERT_TRUE(x >= x1 && x < x2 && y >= y1 && y < y2) << x << "," << y;
            if (test.thickness >= 0)
            {
                // t + 1 pixels on the left and top, t on the right and bottom
                const int t = test.thickness;
                ASSERT_TRUE(x <= x1 + t || x >= x2 - t || y <= y1 + t || y >= y2 - t) << x << "," << y;
            }
        }
    }
}

TEST_F(GFXDrawing, CropCopiesTheAreaIntoANewColourKeyedSurface)
{
    SDL_Surface* source = makeSurface(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            GFX::setPixel(source, x, y, Colour(static_cast<unsigned char>(x * 10), static_cast<unsigned char>(y * 20), 77, 255));
    SDL_Rect area = {2, 3, 4, 5};

    // The cropped surface is a new one; the caller frees it.
    SDL_Surface* cropped = GFX::cropSurface(source, &area);

    ASSERT_NE(cropped, nullptr);
    EXPECT_EQ(cropped->w, 4);
    EXPECT_EQ(cropped->h, 5);
    EXPECT_EQ(cropped->format->BitsPerPixel, source->format->BitsPerPixel);
    EXPECT_TRUE(cropped->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(cropped->format->colorkey, SDL_MapRGB(cropped->format, 0, 0, 0));
    // Cropped (x, y) must equal source (x + 2, y + 3), the area's offset.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(cropped, x, y), pixelAt(source, x + 2, y + 3)) << x << "," << y;
    SDL_FreeSurface(cropped);
    SDL_FreeSurface(source);
}
} // namespace

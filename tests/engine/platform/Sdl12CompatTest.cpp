#include "engine/platform/Sdl12Compat.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/VirtualPad.h"

#include <SDL/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const SCALE_METHOD = "SDL12COMPAT_SCALE_METHOD";
const char* const WINDOW_SCALING = "SDL12COMPAT_WINDOW_SCALING";
const char* const CONTROLLER_LAYOUT = "SDL12COMPAT_USE_GAME_CONTROLLERS";

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}
} // namespace

TEST(Sdl12CompatStart, ScaleMethodIsNearestUnlessThePlayerChoseOne)
{
    const ScopedVariable layout(CONTROLLER_LAYOUT, "1"); // no pads looked for
    const std::pair<const char*, std::string> cases[] = {
        {nullptr, "nearest"}, {"", "nearest"}, {"linear", "linear"}, {"nearest", "nearest"}};
    for (const auto& [before, after] : cases)
    {
        const ScopedVariable method(SCALE_METHOD, before);
        Sdl12Compat::beforeInit();
        EXPECT_EQ(variable(SCALE_METHOD), after) << (before ? before : "(unset)");
    }
}

// The pads are SDL 2 virtual joysticks, attached before the layout is
// chosen as a player's pads are connected before the game starts.
TEST(Sdl12CompatStart, ControllerLayoutFollowsThePadsUnlessThePlayerChoseOne)
{
    using Kind = VirtualPad::Kind;
    const std::string noted = std::string("game pad \"") + VirtualPad::UNKNOWN_NAME + "\" has no controller mapping";
    const struct
    {
        const char* what;
        const char* before; // nullptr: unset
        std::vector<Kind> pads;
        std::string after;
        std::string noteStart; // empty: no note
    } cases[] = {
        {"no pad", nullptr, {}, "1", ""},
        {"a pad with a mapping", nullptr, {VirtualPad::CONTROLLER}, "1", ""},
        {"a pad without one", nullptr, {VirtualPad::UNKNOWN}, "0", noted},
        {"a pad without one, the variable empty", "", {VirtualPad::UNKNOWN}, "0", noted},
        {"pads with and without one", nullptr, {VirtualPad::UNKNOWN, VirtualPad::CONTROLLER}, "1", ""},
        {"the player asked for the layout", "1", {VirtualPad::UNKNOWN}, "1", ""},
        {"the player asked for the pads' numbers", "0", {VirtualPad::CONTROLLER}, "0", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ScopedVariable layout(CONTROLLER_LAYOUT, c.before);
        std::vector<std::unique_ptr<VirtualPad>> pads;
        for (const Kind& kind : c.pads)
        {
            pads.push_back(std::make_unique<VirtualPad>(kind));
            ASSERT_TRUE(pads.back()->attached());
        }

        Sdl12Compat::beforeInit();

        EXPECT_EQ(variable(CONTROLLER_LAYOUT), c.after);
        const std::string note = Sdl12Compat::padNote();
        if (c.noteStart.empty())
            EXPECT_EQ(note, "");
        else
        {
            EXPECT_EQ(note.rfind(c.noteStart, 0), 0u) << note;
            EXPECT_NE(note.find(" -C "), std::string::npos) << note;
            EXPECT_NE(note.find("SDL12COMPAT_USE_GAME_CONTROLLERS=0"), std::string::npos) << note;
            EXPECT_EQ(note.find('\n'), std::string::npos) << "one line";
        }
    }
}

// A pad the layer hides is not seen by SDL 1.2 at all; the one chosen by
// its own numbers is, with its buttons and hat.
TEST(Sdl12CompatStart, PadWithoutAMappingIsSeenThroughTheLayer)
{
    const ScopedVariable layout(CONTROLLER_LAYOUT, nullptr);
    VirtualPad pad(VirtualPad::UNKNOWN);
    ASSERT_TRUE(pad.attached());
    Sdl12Compat::beforeInit();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    EXPECT_EQ(SDL_NumJoysticks(), 1);
    if (SDL_NumJoysticks() == 1)
    {
        EXPECT_STREQ(SDL_JoystickName(0), VirtualPad::UNKNOWN_NAME);
        SDL_Joystick* joystick = SDL_JoystickOpen(0);
        ASSERT_NE(joystick, nullptr);
        EXPECT_EQ(SDL_JoystickNumButtons(joystick), VirtualPad::BUTTON_COUNT);
        EXPECT_EQ(SDL_JoystickNumHats(joystick), 1);
        SDL_JoystickClose(joystick);
    }
    SDL_Quit();
}

// Before SDL's video starts no driver is known, so a window is taken to
// be shown; with the dummy driver, which shows none, the factor is 1.
TEST(Sdl12CompatScaling, WindowFactorIsTheModulesOwnUnlessThePlayerSetOne)
{
    const ScopedVariable scaling(WINDOW_SCALING, nullptr);
    Sdl12Compat::chooseWindowScaling(3);
    EXPECT_EQ(variable(WINDOW_SCALING), "3");
    Sdl12Compat::chooseWindowScaling(2);
    EXPECT_EQ(variable(WINDOW_SCALING), "2") << "its own choice is chosen again for the next mode";

    const std::pair<const char*, std::string> players[] = {{"5", "5"}, {"1", "1"}, {"2.5", "2.5"}, {"", "4"}};
    for (const auto& [before, after] : players)
    {
        const ScopedVariable player(WINDOW_SCALING, before);
        Sdl12Compat::chooseWindowScaling(4);
        EXPECT_EQ(variable(WINDOW_SCALING), after) << before;
    }

    const ScopedVariable unset(WINDOW_SCALING, nullptr);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Sdl12Compat::chooseWindowScaling(3);
    EXPECT_EQ(variable(WINDOW_SCALING), "1") << "no window, no scaling";
    SDL_Quit();
}

// Without an X display (the tests' dummy driver; Wayland alike) Xlib's
// handler of a broken connection is left as it was, though Xlib is in the
// process with SDL 2.
TEST(Sdl12CompatDisplay, LostDisplayHandlerOnlyWhereXIsUsed)
{
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib)
        GTEST_SKIP() << "no Xlib in the process";
    using Handler = int (*)(void*);
    const auto setHandler = reinterpret_cast<Handler (*)(Handler)>(dlsym(xlib, "XSetIOErrorHandler"));
    ASSERT_NE(setHandler, nullptr);
    // Setting returns the handler before; setting that again restores it.
    const auto currentHandler = [&setHandler] {
        const Handler current = setHandler(nullptr);
        setHandler(current);
        return current;
    };
    const Handler before = currentHandler();

    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(320, 240, 0, 0), nullptr) << SDL_GetError();
    EXPECT_FALSE(Sdl12Compat::endWhenDisplayLost("Test", 69, nullptr));
    EXPECT_EQ(currentHandler(), before);
    SDL_Quit();
    dlclose(xlib);
}

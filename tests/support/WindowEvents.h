#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <dlfcn.h>

// Window events as a video driver queues them: pushed into SDL 2, under the
// SDL 1.2 layer, which turns them into SDL 1.2 events and hands them to the
// program's event filter on the way, as it does with a real window's. (An
// event pushed through SDL 1.2 itself skips the filter.) The layouts are
// SDL 2's, whose headers the game does not build with.
namespace WindowEvents
{
// SDL 2's event types and window event ids.
const std::uint32_t SDL2_WINDOWEVENT = 0x200;
const std::uint32_t SDL2_KEYDOWN = 0x300;
const std::uint32_t SDL2_KEYUP = 0x301;
const std::uint8_t WINDOW_MINIMIZED = 7;
const std::uint8_t WINDOW_ENTER = 10;
const std::uint8_t WINDOW_LEAVE = 11;
const std::uint8_t WINDOW_FOCUS_GAINED = 12;
const std::uint8_t WINDOW_FOCUS_LOST = 13;
// USB usage ids, which SDL 2 uses as scancodes.
const std::int32_t SCANCODE_F10 = 67;
const std::int32_t SCANCODE_F11 = 68;

union Sdl2Event
{
    struct
    {
        std::uint32_t type, timestamp, windowID;
        std::uint8_t event, padding1, padding2, padding3;
        std::int32_t data1, data2;
    } window;
    struct
    {
        std::uint32_t type, timestamp, windowID;
        std::uint8_t state, repeat, padding2, padding3;
        std::int32_t scancode, sym;
        std::uint16_t mod;
        std::uint32_t unused;
    } key;
    std::uint8_t padding[56];
};

// SDL 2 is loaded already, under the SDL 1.2 layer.
inline void push(Sdl2Event& event)
{
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(sdl2, nullptr) << "SDL 2 is not loaded";
    using PushEvent = int (*)(Sdl2Event*);
    const auto pushEvent = reinterpret_cast<PushEvent>(dlsym(sdl2, "SDL_PushEvent"));
    ASSERT_NE(pushEvent, nullptr);
    EXPECT_EQ(pushEvent(&event), 1);
    dlclose(sdl2);
}

inline void pushWindowEvent(const std::uint8_t& id)
{
    Sdl2Event event;
    std::memset(&event, 0, sizeof event);
    event.window.type = SDL2_WINDOWEVENT;
    event.window.event = id;
    push(event);
}

inline void pushKey(const std::int32_t& scancode, const bool& down)
{
    Sdl2Event event;
    std::memset(&event, 0, sizeof event);
    event.key.type = down ? SDL2_KEYDOWN : SDL2_KEYUP;
    event.key.state = down ? 1 : 0;
    event.key.scancode = scancode;
    event.key.sym = scancode | (1 << 30); // a key named after its scancode
    push(event);
}
} // namespace WindowEvents

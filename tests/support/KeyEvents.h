#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>

// Key presses as SDL delivers them to the pad.
namespace KeyEvents
{
// A key going down (type SDL_KEYDOWN) or up (SDL_KEYUP).
inline SDL_Event keyEvent(const Uint8& type, const SDLKey& key)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

// Pushes a key going down or up into SDL's queue.
inline void pushKey(const int& key, const bool& down)
{
    SDL_Event event = keyEvent(down ? SDL_KEYDOWN : SDL_KEYUP, static_cast<SDLKey>(key));
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}
} // namespace KeyEvents

// The least an SDL 1.2 program at the game's frame rate can do: fill a
// 320x240 screen and flip it, frames 34 ms or more apart, sleeping between
// them in slices of at most 16 ms as the engine's loop does. The yardstick
// of bench/cpu_compare.sh. Ends on a window-close request or SIGTERM.
//
//   quintavel_bare_flip [SECONDS]

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdlib>

namespace
{
const int WIDTH = 320;
const int HEIGHT = 240;
const Uint32 FRAME_MS = 34;
const Uint32 SLICE_MS = 16;

bool quitRequested()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    const Uint32 seconds = argc > 1 ? static_cast<Uint32>(std::atoi(argv[1])) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Surface* screen = SDL_SetVideoMode(WIDTH, HEIGHT, 0, SDL_SWSURFACE);
    if (!screen)
        return 1;
    SDL_WM_SetCaption("Bare flip", nullptr);
    const Uint32 begin = SDL_GetTicks();
    Uint32 frameStart = begin;
    Uint32 deadline = 0;
    Uint8 shade = 0;
    for (;;)
    {
        const Uint32 now = SDL_GetTicks();
        if (seconds && now - begin >= seconds * 1000)
            break;
        if (now - frameStart < FRAME_MS)
        {
            // One pass sets the next slice's deadline, the next ones sleep
            // to it, never past the frame.
            if (now >= deadline)
            {
                deadline = now + SLICE_MS;
                continue;
            }
            SDL_Delay(std::min(deadline - now, frameStart + FRAME_MS - now));
            continue;
        }
        frameStart = now;
        if (quitRequested())
            break;
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, shade, 40, 80));
        ++shade;
        SDL_Flip(screen);
    }
    SDL_Quit();
    return 0;
}

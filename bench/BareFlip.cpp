// The least an SDL 1.2 program at the game's frame rate can do: fill a
// 320x240 screen and flip it, frames 34 ms or more apart, sleeping between
// them in slices of at most 16 ms as the engine's loop does. The yardstick
// of bench/cpu_compare.sh. Ends on a window-close request or SIGTERM.
//
//   quintavel_bare_flip [SECONDS] [--music FILE]
//     SECONDS: stop after that long (0 or none: run until told to stop).
//     --music FILE: also open the mixer with the game's settings and loop
//     FILE on its music stream, as the title screen does with its music.

#include "engine/audio/SoundClass.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace
{
const int WIDTH = 320;
const int HEIGHT = 240;
const Uint32 FRAME_MS = 34;
const Uint32 SLICE_MS = 16;
const int FOREVER = -1;

bool quitRequested()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT)
            return true;
    return false;
}

// The mixer as the engine opens it, playing FILE in a loop; null when the
// mixer or the file cannot be had (the reason is printed).
Mix_Music* startMusic(const char* file)
{
    if (Mix_OpenAudio(SoundClass::FREQUENCY, SoundClass::SAMPLE_FORMAT, SoundClass::CHANNELS,
                      SoundClass::BUFFER_SAMPLES) != 0)
    {
        std::cerr << "quintavel_bare_flip: no mixer: " << Mix_GetError() << "\n";
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(file);
    if (!music || Mix_PlayMusic(music, FOREVER) != 0)
    {
        std::cerr << "quintavel_bare_flip: cannot play " << file << ": " << Mix_GetError() << "\n";
        if (music)
            Mix_FreeMusic(music);
        Mix_CloseAudio();
        return nullptr;
    }
    return music;
}

int usage()
{
    std::cerr << "usage: quintavel_bare_flip [SECONDS] [--music FILE]\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    Uint32 seconds = 0;
    const char* musicFile = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--music") == 0)
        {
            if (i + 1 >= argc)
                return usage();
            musicFile = argv[++i];
        }
        else if (argv[i][0] != '-')
            seconds = static_cast<Uint32>(std::atoi(argv[i]));
        else
            return usage();
    }

    if (SDL_Init(SDL_INIT_VIDEO | (musicFile ? SDL_INIT_AUDIO : 0)) != 0)
        return 1;
    SDL_Surface* screen = SDL_SetVideoMode(WIDTH, HEIGHT, 0, SDL_SWSURFACE);
    if (!screen)
        return 1;
    SDL_WM_SetCaption("Bare flip", nullptr);
    Mix_Music* music = musicFile ? startMusic(musicFile) : nullptr;
    if (musicFile && !music)
    {
        SDL_Quit();
        return 1;
    }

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
    if (music)
    {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        Mix_CloseAudio();
    }
    SDL_Quit();
    return 0;
}

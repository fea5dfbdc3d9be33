#include "engine/audio/SoundClass.h"

#include <SDL/SDL_mixer.h>

namespace SoundClass
{
namespace
{
bool opened = false;
}

int init()
{
    const int result = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256);
    opened = result == 0;
    return result;
}

void deInit()
{
    // Safe to call twice, and when the mixer never opened.
    if (!opened)
        return;
    Mix_CloseAudio();
    opened = false;
}

void stopAll()
{
    Mix_HaltChannel(-1);
}

void setVolume(const int& volume)
{
    Mix_Volume(-1, volume);
}

int getVolume()
{
    return Mix_Volume(-1, -1);
}
} // namespace SoundClass

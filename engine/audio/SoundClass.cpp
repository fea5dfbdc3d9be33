#include "engine/audio/SoundClass.h"

#include <SDL/SDL_mixer.h>

namespace SoundClass
{
namespace
{
bool opened = false;
}

static_assert(SAMPLE_FORMAT == AUDIO_S16LSB, "the header spells SDL's format without SDL's headers");

int init()
{
    const int result = Mix_OpenAudio(FREQUENCY, SAMPLE_FORMAT, CHANNELS, BUFFER_SAMPLES);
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

bool isOpen()
{
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

void stopAll()
{
    if (isOpen())
        Mix_HaltChannel(-1);
}

void setVolume(const int& volume)
{
    if (isOpen())
        Mix_Volume(-1, volume);
}

int getVolume()
{
    return isOpen() ? Mix_Volume(-1, -1) : -1;
}
} // namespace SoundClass

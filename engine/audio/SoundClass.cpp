/*
 * Keeps the open flag and the last volumes set for channels and music. init opens the mixer and
 * gives it those volumes, so settings made while it was closed take effect once it opens.
 */
#include "engine/audio/SoundClass.h"

#include <SDL/SDL_mixer.h>

#include <algorithm>

namespace SoundClass
{
namespace
{
// Tracks only this module's own open, for deInit; isOpen asks the mixer itself.
bool opened = false;
int soundVolume = MIX_MAX_VOLUME;
int musicVolume = MIX_MAX_VOLUME;

int clampVolume(const int& volume)
{
    // Example: 200 becomes 128, and -5 becomes 0.
    return std::clamp(volume, 0, MIX_MAX_VOLUME);
}
} // namespace

int init()
{
    const int result = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256);
    opened = result == 0;
    if (opened)
    {
        Mix_Volume(-1, soundVolume);
        Mix_VolumeMusic(musicVolume);
    }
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
    soundVolume = clampVolume(volume);
    if (isOpen())
        Mix_Volume(-1, soundVolume);
}

int getVolume()
{
    return isOpen() ? Mix_Volume(-1, -1) : -1;
}

void setMusicVolume(const int& volume)
{
    musicVolume = clampVolume(volume);
    if (isOpen())
        Mix_VolumeMusic(musicVolume);
}

int getMusicVolume()
{
    return isOpen() ? Mix_VolumeMusic(-1) : -1;
}
} // namespace SoundClass

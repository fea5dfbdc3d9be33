/*
 * Wraps one SDL_mixer music handle: loadMusic frees any handle held before and loads a new one,
 * and play, fadeIn, pause, stop and togglePause act on the mixer's single music stream with the
 * stored loop count. Whether music is paused or playing is asked of the mixer each time, not kept
 * here, so these calls see what any Music last did to the stream. freeAll halts the stream before
 * it frees the handle, and the destructor and move assignment both go through it.
 */
#include "engine/audio/Music.h"

#include "engine/core/ErrorHandler.h"

#include <SDL/SDL_mixer.h>

#include <utility>

namespace
{
const int FOREVER = -1;
const int ONCE = 1;
} // namespace

Music::Music() : music(nullptr), loops(FOREVER), position(0) {}

Music::~Music()
{
    freeAll();
}

// The moved-from object keeps its loops and position but no handle, so its destructor frees
// nothing.
Music::Music(Music&& other) noexcept
    : music(std::exchange(other.music, nullptr)), loops(other.loops), position(other.position)
{
}

Music& Music::operator=(Music&& other) noexcept
{
    // Self-move is skipped, because freeAll would free the very handle about to be taken.
    if (this != &other)
    {
        freeAll();
        music = std::exchange(other.music, nullptr);
        loops = other.loops;
        position = other.position;
    }
    return *this;
}

int Music::loadMusic(const std::string& fileName)
{
    freeAll();
    music = Mix_LoadMUS(fileName.c_str());
    return music ? TARNIK_OK : TARNIK_FILE_NOT_FOUND;
}

void Music::setLooping(const bool& looping)
{
    loops = looping ? FOREVER : ONCE;
}

void Music::setLoops(const int& n)
{
    loops = n;
}

// The mixer keeps its paused flag when paused music is halted, so resuming
// then would leave the stream silent: only a stream that is still there
// counts as paused for play() and togglePause().
bool Music::streamIsPaused() const
{
    return isPaused() && isPlaying();
}

void Music::play()
{
    if (streamIsPaused())
        Mix_ResumeMusic();
    else
        Mix_PlayMusic(music, loops);
}

void Music::fadeIn(const int& ms)
{
    if (streamIsPaused())
        Mix_ResumeMusic();
    else
        Mix_FadeInMusic(music, loops, ms);
}

void Music::fade(const int& ms)
{
    Mix_FadeOutMusic(ms);
}

void Music::stop()
{
    if (isPlaying())
        Mix_HaltMusic();
}

void Music::pause()
{
    if (isPlaying())
        Mix_PauseMusic();
}

void Music::togglePause()
{
    if (streamIsPaused())
        play();
    else if (isPlaying())
        pause();
}

bool Music::isPaused() const
{
    return Mix_PausedMusic() != 0;
}

bool Music::isPlaying() const
{
    return Mix_PlayingMusic() == 1;
}

void Music::setVolume(const int& volume)
{
    Mix_VolumeMusic(volume);
}

void Music::setPosition(const int& ms)
{
    Mix_RewindMusic();
    // The mixer takes seconds, so 1500 ms is passed as 1.5.
    Mix_SetMusicPosition(static_cast<double>(static_cast<float>(ms) * 0.001f));
    position = ms;
}

void Music::freeAll()
{
    if (!music)
        return;
    // Halts the one stream, whichever Music started it, before the handle is freed.
    stop();
    Mix_FreeMusic(music);
    music = nullptr;
}

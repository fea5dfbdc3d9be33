/*
 * Holds one WAV chunk and the mixer channels it was started on, kept as Instance entries. A play
 * that finds no entry asks the mixer for any free channel and records it. Later plays without an
 * instance reuse entry 0's channel, and start it again only when that channel is idle. Calls that
 * take an instance act on that one entry, or on all entries when it is negative. Each call checks
 * SoundClass::isOpen before it asks the mixer about a channel. freeAll halts busy channels before
 * it frees the chunk.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/SoundClass.h"
#include "engine/core/ErrorHandler.h"

#include <SDL/SDL_mixer.h>

#include <utility>

namespace
{
const int USE_DEFAULT_LOOPS = -2;
// As an instance: the first entry, or a new one when there is none.
const int ANY_INSTANCE = -1;
const int NO_TIME_LIMIT = -1;
const int ANY_FREE_CHANNEL = -1;

// Once the mixer is closed its channels are gone: nothing is busy.
bool isBusy(const int& channel)
{
    return SoundClass::isOpen() && Mix_Playing(channel) != 0;
}

// Acts on the busy channel of the entry instance names, or of every entry
// when instance is below 0.
template <typename Action>
void forBusyChannels(const std::vector<Sound::Instance>& instances, const int& instance, Action action)
{
    for (std::size_t n = 0; n < instances.size(); ++n)
        if ((instance < 0 || n == static_cast<std::size_t>(instance)) && isBusy(instances[n].channel))
            action(instances[n].channel);
}
} // namespace

Sound::Sound() : chunk(nullptr), defaultLoops(0), instances() {}

Sound::~Sound()
{
    freeAll();
}

Sound::Sound(Sound&& other) noexcept
    : chunk(std::exchange(other.chunk, nullptr)), defaultLoops(other.defaultLoops),
      instances(std::move(other.instances))
{
    // Clearing leaves the moved-from vector surely empty, so with its null chunk its destructor's
    // freeAll halts nothing.
    other.instances.clear();
}

Sound& Sound::operator=(Sound&& other) noexcept
{
    if (this != &other)
    {
        freeAll();
        chunk = std::exchange(other.chunk, nullptr);
        defaultLoops = other.defaultLoops;
        instances = std::move(other.instances);
        other.instances.clear();
    }
    return *this;
}

int Sound::loadSound(const std::string& fileName)
{
    freeAll();
    // The mixer closes the stream, and refuses a null one.
    chunk = Mix_LoadWAV_RW(SDL_RWFromFile(fileName.c_str(), "rb"), 1);
    return chunk ? TARNIK_OK : TARNIK_FILE_NOT_FOUND;
}

void Sound::play(int loops, const int& instance)
{
    if (!SoundClass::isOpen())
        return;
    // The loops argument counts only when a new channel is taken; an existing entry is restarted
    // with the loops it got when it was first played.
    if (loops == USE_DEFAULT_LOOPS)
        loops = defaultLoops;
    if (instance >= 0)
    {
        if (static_cast<std::size_t>(instance) >= instances.size())
            return;
        const Instance& chosen = instances[static_cast<std::size_t>(instance)];
        // A paused channel resumes where it stopped; otherwise the entry's channel is started
        // again from the beginning, cutting off whatever plays there.
        if (Mix_Paused(chosen.channel))
            Mix_Resume(chosen.channel);
        else
            startOn(chosen.channel, chosen.loops);
        return;
    }
    if (!instances.empty())
    {
        // Repeated play() calls while the channel sounds do nothing.
        if (!isBusy(instances[0].channel))
            startOn(instances[0].channel, instances[0].loops);
        return;
    }
    // A result of -1 means no channel was free: nothing is recorded, so the next play tries again.
    const int channel = Mix_PlayChannelTimed(ANY_FREE_CHANNEL, chunk, loops, NO_TIME_LIMIT);
    if (channel != -1)
        instances.push_back({channel, loops});
}

void Sound::play()
{
    play(USE_DEFAULT_LOOPS, ANY_INSTANCE);
}

void Sound::startOn(const int& channel, const int& loops)
{
    Mix_PlayChannelTimed(channel, chunk, loops, NO_TIME_LIMIT);
}

void Sound::stop(const int& instance)
{
    forBusyChannels(instances, instance, [](const int& channel) { Mix_HaltChannel(channel); });
}

void Sound::pause(const int& instance)
{
    forBusyChannels(instances, instance, [](const int& channel) { Mix_Pause(channel); });
}

void Sound::togglePause(const int& instance)
{
    // A negative instance becomes -1, which entry reads as entry 0, so unlike stop and pause this
    // never acts on every entry.
    const Instance* chosen = entry(instance < 0 ? -1 : instance);
    if (!chosen || !SoundClass::isOpen())
        return;
    if (Mix_Paused(chosen->channel))
        Mix_Resume(chosen->channel);
    else if (isBusy(chosen->channel))
        Mix_Pause(chosen->channel);
}

const Sound::Instance* Sound::entry(const int& instance) const
{
    // Example: with two entries, -1 and 0 give entry 0, 1 gives entry 1, and 2 or -2 give null.
    if (instances.empty() || instance < -1 || instance >= static_cast<int>(instances.size()))
        return nullptr;
    return &instances[instance < 0 ? 0 : static_cast<std::size_t>(instance)];
}

bool Sound::isPlaying(const int& instance) const
{
    const Instance* chosen = entry(instance);
    return chosen && isBusy(chosen->channel);
}

bool Sound::isPaused(const int& instance) const
{
    const Instance* chosen = entry(instance);
    return chosen && SoundClass::isOpen() && Mix_Paused(chosen->channel) != 0;
}

void Sound::setVolume(const int& volume, const int& instance)
{
    if (!SoundClass::isOpen())
        return;
    if (instance < 0)
    {
        for (const Instance& each : instances)
            Mix_Volume(each.channel, volume);
    }
    else if (static_cast<std::size_t>(instance) < instances.size())
        Mix_Volume(instances[static_cast<std::size_t>(instance)].channel, volume);
}

int Sound::getVolume(const int& instance) const
{
    if (instances.empty() || !SoundClass::isOpen())
        return -1;
    // Example: with one entry, instance 5 or -1 both read entry 0's channel; passing -1 as the
    // volume only asks the mixer and changes nothing.
    const bool inRange = instance >= 0 && static_cast<std::size_t>(instance) < instances.size();
    return Mix_Volume(instances[inRange ? static_cast<std::size_t>(instance) : 0].channel, -1);
}

void Sound::freeAll()
{
    if (chunk)
    {
        // The busy channels are halted before Mix_FreeChunk; the entries are dropped even when no
        // chunk was held.
        stop(-1);
        Mix_FreeChunk(chunk);
    }
    instances.clear();
    chunk = nullptr;
}

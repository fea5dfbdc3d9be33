#pragma once

#include <string>
#include <vector>

struct Mix_Chunk;

// A sound effect: a WAV sample held in memory and played on a mixer
// channel as a single instance. Once started, later plays reuse the
// channel it got first and never overlap a second copy. The channel is
// not reserved: while another sound plays there, a play is dropped.
// Without an open mixer every call is silent and changes nothing.
class Sound
{
public:
    // A channel this sound was started on, with the loop count it got.
    struct Instance
    {
        int channel;
        int loops;
    };

    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    Sound(Sound&& other) noexcept;
    Sound& operator=(Sound&& other) noexcept;

    // 0, or 2 when no sample could be loaded (the sound is then empty).
    int loadSound(const std::string& fileName);
    // loops -2 means defaultLoops. instance -1 starts the sound unless it
    // is playing; 0 or above restarts (or resumes) that entry's channel.
    void play(int loops, const int& instance);
    // Starts the sound with defaultLoops unless it is playing: play(-2, -1).
    void play();
    // instance -1 means every entry.
    void stop(const int& instance);
    void pause(const int& instance);
    // instance -1 means entry 0.
    void togglePause(const int& instance);
    bool isPlaying(const int& instance) const;
    bool isPaused(const int& instance) const;
    // 0 to 128; instance -1 means every entry.
    void setVolume(const int& volume, const int& instance);
    // -1 without entries or without an open mixer; an instance out of
    // range means entry 0.
    int getVolume(const int& instance) const;
    // Halts the sample where it still sounds and frees it.
    void freeAll();

    Mix_Chunk* chunk; // owned; null when nothing is loaded
    int defaultLoops;
    std::vector<Instance> instances; // oldest first

private:
    // The entry that instance names, -1 meaning entry 0; null when none.
    const Instance* entry(const int& instance) const;
    void startOn(const int& channel, const int& loops);
};

#pragma once

#include <string>

typedef struct _Mix_Music Mix_Music;

// A piece of music streamed from a file on the mixer's one music stream.
// There is one stream for the whole program: playing, pausing or halting
// through any Music acts on whatever music is playing.
class Music
{
public:
    Music();
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    Music(Music&& other) noexcept;
    Music& operator=(Music&& other) noexcept;

    // Halts and frees the music held before; 0, or 2 when nothing loaded.
    int loadMusic(const std::string& fileName);
    // Forever (-1) or once (1).
    void setLooping(const bool& looping);
    // Given to the mixer as it is: SDL_mixer 1.2 plays 0 and 1 once, a
    // count n above 1 n + 1 times, and -1 forever.
    void setLoops(const int& n);
    // Resumes paused music, else plays from the start.
    void play();
    void fadeIn(const int& ms);
    // Fades the playing music out over ms milliseconds; then it stops.
    void fade(const int& ms);
    void stop();
    void pause();
    void togglePause();
    bool isPaused() const;
    bool isPlaying() const;
    void setVolume(const int& volume);
    void setPosition(const int& ms);
    void freeAll();

    Mix_Music* music; // owned; null when nothing is loaded
    int loops;        // given to the mixer: -1 forever, else the number of plays
    int position;     // milliseconds, as last given to setPosition

private:
    bool streamIsPaused() const;
};

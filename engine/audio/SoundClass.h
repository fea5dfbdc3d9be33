#pragma once

// Opening and closing of the audio mixer, and settings for all channels
// and for the music.
namespace SoundClass
{
// 22050 Hz, signed 16-bit stereo, 256-sample buffers; the mixer's result.
// The volumes last set are given to the mixer once it is open.
int init();
void deInit();
// Whether the mixer is open: once it is closed its channels are gone, and
// the mixer crashes when asked about one.
bool isOpen();
// Without an open mixer stopAll does nothing, and getVolume and
// getMusicVolume give -1.
void stopAll();
// The volume of every channel, 0 to 128 (the start value, the mixer's
// loudest), clamped to that range: set at once while the mixer is open and
// kept for whenever it opens, so it holds across a closed mixer.
void setVolume(const int& volume);
int getVolume();
// The same for the music, whichever piece plays now or later.
void setMusicVolume(const int& volume);
int getMusicVolume();
} // namespace SoundClass

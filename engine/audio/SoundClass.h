#pragma once

// Opening and closing of the audio mixer, and settings for all channels.
namespace SoundClass
{
// 22050 Hz, signed 16-bit stereo, 256-sample buffers; the mixer's result.
int init();
void deInit();
// Whether the mixer is open: once it is closed its channels are gone, and
// the mixer crashes when asked about one.
bool isOpen();
// Without an open mixer stopAll and setVolume do nothing, and getVolume
// gives -1.
void stopAll();
// 0 to 128 on every channel.
void setVolume(const int& volume);
int getVolume();
} // namespace SoundClass

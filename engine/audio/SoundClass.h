#pragma once

// Opening and closing of the audio mixer, and settings for all channels.
namespace SoundClass
{
// What the mixer is opened with: 22050 Hz, signed 16-bit little-endian
// samples (SDL's AUDIO_S16LSB), stereo, 256-sample buffers. The CPU
// benchmark's bare program opens its mixer the same way.
inline constexpr int FREQUENCY = 22050;
inline constexpr unsigned short SAMPLE_FORMAT = 0x8010;
inline constexpr int CHANNELS = 2;
inline constexpr int BUFFER_SAMPLES = 256;

// Opens the mixer with the settings above; the mixer's result.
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

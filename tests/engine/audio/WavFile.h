#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a WAV file: 16-bit signed mono PCM at 22050 Hz, the
// mixer's own rate, so that it plays without resampling.
inline std::string wavBytes(const std::vector<std::int16_t>& samples)
{
    std::string bytes;
    const auto add = [&bytes](const std::uint32_t& value, const int& size) {
        for (int n = 0; n < size; ++n)
            bytes += static_cast<char>((value >> (8 * n)) & 0xff);
    };
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    bytes += "RIFF";
    add(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    add(16, 4);      // format chunk size
    add(1, 2);       // PCM
    add(1, 2);       // mono
    add(22050, 4);   // frames per second
    add(44100, 4);   // bytes per second
    add(2, 2);       // bytes per frame
    add(16, 2);      // bits per sample
    bytes += "data";
    add(dataSize, 4);
    for (const std::int16_t& sample : samples)
        add(static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

// A tone of the given length: a square wave, loud enough to hear.
inline std::string toneWav(const int& milliseconds)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(22050 * milliseconds / 1000));
    for (std::size_t n = 0; n < samples.size(); ++n)
        samples[n] = (n / 50) % 2 ? 8000 : -8000;
    return wavBytes(samples);
}

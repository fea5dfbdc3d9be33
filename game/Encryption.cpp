#include "game/Encryption.h"

#include "engine/core/ErrorHandler.h"
#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"

#include <ctime>
#include <memory>

namespace
{
// Offsets run from 0 to 128 inclusive.
const int LARGEST_OFFSET = 128;
const int BYTE_RANGE = 256;
// A seed of 0 would be read back from the last scrambled byte, one of 10
// would split its line.
const int UNSTORABLE_SEED_NUL = 0;
const int UNSTORABLE_SEED_LINE_FEED = 10;

// Into 0..256 as if 256 were added while negative and taken away while
// above 256: a multiple of 256 that is at least 256 ends as 256. Clock
// values are large, so the steps are taken at once.
int wrapIntoByteRange(int value)
{
    if (value < 0)
    {
        value %= BYTE_RANGE;
        if (value < 0)
            value += BYTE_RANGE;
    }
    else if (value > BYTE_RANGE)
        value = (value - 1) % BYTE_RANGE + 1;
    return value;
}

bool isUnusable(const int& value)
{
    return value == 0 || value == BYTE_RANGE;
}
} // namespace

Encryption::Encryption() : seed(seedFromClock(static_cast<int>(time(nullptr)))), random(0, LARGEST_OFFSET)
{
    random.source = std::make_shared<RandomGenerator>();
    random.setSeed(seed);
}

Encryption::Encryption(const signed char& fixedSeed) : Encryption()
{
    if (setSeed(fixedSeed) == TARNIK_OK)
        random.setSeed(seed);
}

signed char Encryption::seedFromClock(const int& time)
{
    int drawn = wrapIntoByteRange(time);
    // Drawn again from a generator seeded with the clock, so every stored
    // seed reads back.
    RandomGenerator clockSeeded(static_cast<unsigned>(time));
    while (!isStorableSeed(static_cast<signed char>(drawn)))
        drawn = Random::nextInt(clockSeeded, 0, BYTE_RANGE - 1);
    return static_cast<signed char>(drawn);
}

int Encryption::setSeed(const signed char& newSeed)
{
    if (!isStorableSeed(newSeed))
        return TARNIK_ERROR;
    seed = newSeed;
    return TARNIK_OK;
}

bool Encryption::isStorableSeed(const int& candidate)
{
    return candidate != UNSTORABLE_SEED_NUL && candidate != UNSTORABLE_SEED_LINE_FEED;
}

std::string Encryption::encryptBuffer(const std::string& plain)
{
    random.setSeed(seed);
    std::string scrambled;
    for (const char byte : plain)
    {
        if (byte == '\0')
            break;
        const int p = static_cast<signed char>(byte);
        int n = 0;
        do
            n = wrapIntoByteRange(p + random.nextInt());
        while (isUnusable(n));
        scrambled += static_cast<char>(n);
    }
    scrambled += static_cast<char>(seed);
    scrambled += '\0';
    return scrambled;
}

// Older builds could store a seed byte of 0, which ends its line in two
// NULs; in every other line the first NUL is the line's last byte before
// its line feed.
std::string Encryption::decryptBuffer(std::string s)
{
    const std::string::size_type end = s.find('\0');
    const bool seedIsNul = end != std::string::npos && end + 1 < s.size() && s[end + 1] == '\0';
    const std::string::size_type length = end == std::string::npos ? s.size() : end + (seedIsNul ? 1 : 0);
    if (length == 0)
        return std::string();
    random.setSeed(static_cast<signed char>(s[length - 1]));
    std::string plain;
    for (std::string::size_type i = 0; i + 1 < length; ++i)
    {
        const int c = static_cast<signed char>(s[i]);
        int n = 0;
        do
            n = wrapIntoByteRange(c - random.nextInt());
        while (isUnusable(n));
        plain += static_cast<char>(n);
    }
    return plain;
}

#pragma once

#include "engine/util/RandomClass.h"

#include <string>

// The byte scrambler of the high-score file. Every scrambled line carries
// its seed byte, and each line replays the offsets of glibc's rand()
// sequence from that seed, so the file needs no key. The offsets come from
// a generator of its own (RandomGenerator, the same sequence on every C
// library), so scrambling leaves the game's sequence alone.
class Encryption
{
public:
    // Draws the seed byte from the clock.
    Encryption();
    // A fixed seed byte, for files that must come out the same every time;
    // 0 and 10 are replaced by a drawn seed.
    explicit Encryption(const signed char& fixedSeed);

    // The seed byte for a clock value: the value brought into 0..256 (256
    // ending as 0), drawn again while it is 0 or 10 from a generator seeded
    // with the clock value.
    static signed char seedFromClock(const int& time);

    // 0, or -1 for 0 and 10, which cannot be stored in a line: the seed is
    // then left as it was.
    int setSeed(const signed char& newSeed);
    static bool isStorableSeed(const int& candidate);

    // The scrambled bytes of plain up to its first NUL, then the seed byte
    // and a NUL.
    std::string encryptBuffer(const std::string& plain);
    // The plain text of a scrambled line, read with the seed byte stored
    // in front of its first NUL, or with seed 0 when that NUL is followed
    // by another. Empty for an empty line or one that starts with NUL.
    std::string decryptBuffer(std::string s);

    signed char seed;
    // Draws from a generator of its own; copies share it, and each line
    // reseeds it.
    RandomClass random;
};

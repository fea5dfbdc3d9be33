#pragma once

#include "engine/util/RandomClass.h"

#include <string>

// The byte scrambler of the high-score file. Every scrambled line carries
// its seed byte, and each line replays the generator's offsets from that
// seed, so the file needs no key and reads back in any build whose rand()
// gives glibc's sequence.
class Encryption
{
public:
    // Draws the seed byte from the clock.
    Encryption();
    // A fixed seed byte, for files that must come out the same every time;
    // 0 and 10 are replaced by a drawn seed.
    explicit Encryption(const signed char& fixedSeed);

    // The seed byte for a clock value: the value brought into 0..256 (256
    // ending as 0), drawn again from the generator while it is 0 or 10.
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
    RandomClass random;
};

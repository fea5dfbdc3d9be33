#pragma once

#include <array>
#include <cstdint>

// A source of pseudo-random numbers that gives, for every seed, exactly the
// sequence the GNU C library's rand() gives after srand() with that seed:
// its additive feedback generator of degree 31 (x[n] = x[n-31] + x[n-3]
// modulo 2^32, each number the top 31 bits), its state filled from the seed
// by the multiplier 16807 modulo 2^31 - 1 and stirred 310 times before the
// first number. The high-score file and every replay rest on this sequence,
// so it is ours, the same on every C library and machine.
class RandomGenerator
{
public:
    // The largest number next() gives: 2^31 - 1, glibc's RAND_MAX.
    static constexpr int LARGEST = 2147483647;

    // Seeded with 1, as the C library's generator starts.
    RandomGenerator();
    explicit RandomGenerator(const unsigned& seed);

    // Starts the sequence of `seed` (srand); 0 starts the sequence of 1.
    void seed(const unsigned& seed);
    // The next number, 0 to LARGEST (rand).
    int next();

private:
    static constexpr int DEGREE = 31;
    static constexpr int SEPARATION = 3;

    std::array<std::uint32_t, DEGREE> state;
    // Where the sum is stored and where its second term is read.
    int front;
    int rear;
};

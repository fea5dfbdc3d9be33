#pragma once

#include "engine/util/FixedPoint.h"

#include <memory>

class RandomGenerator;

// A random source with limits of its own. It draws from the game's
// sequence (Random), or from the generator `source` when it has one.
class RandomClass
{
public:
    RandomClass();
    RandomClass(const int& min, const int& max);

    void setLimits(const int& min, const int& max);
    void setMin(const int& newMin) { min = newMin; }
    void setMax(const int& newMax) { max = newMax; }
    // Stores the seed and reseeds what it draws from: its own generator,
    // or else the game's sequence.
    void setSeed(const int& newSeed);

    int nextInt();
    float nextFloat();
    double nextDouble();
    fixedpoint::fixed_point<16> nextFixed();

    int seed;
    int min;
    int max;
    // Drawn from instead of the game's sequence when set; copies share it.
    std::shared_ptr<RandomGenerator> source;
};

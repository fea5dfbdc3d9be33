#pragma once

#include "engine/util/FixedPoint.h"

// A random source with limits of its own, drawing from the shared
// generator of Random.
class RandomClass
{
public:
    RandomClass();
    RandomClass(const int& min, const int& max);

    void setLimits(const int& min, const int& max);
    void setMin(const int& newMin) { min = newMin; }
    void setMax(const int& newMax) { max = newMax; }
    // Stores the seed and reseeds the shared generator.
    void setSeed(const int& newSeed);

    int nextInt();
    float nextFloat();
    double nextDouble();
    fixedpoint::fixed_point<16> nextFixed();

    int seed;
    int min;
    int max;
};

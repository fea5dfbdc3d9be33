#include "engine/util/RandomClass.h"

#include "engine/util/Random.h"

RandomClass::RandomClass() : RandomClass(0, 1) {}

RandomClass::RandomClass(const int& min, const int& max) : seed(0), min(min), max(max) {}

void RandomClass::setLimits(const int& newMin, const int& newMax)
{
    min = newMin;
    max = newMax;
}

void RandomClass::setSeed(const int& newSeed)
{
    seed = newSeed;
    Random::setSeed(newSeed);
}

int RandomClass::nextInt()
{
    return Random::nextInt(min, max);
}

float RandomClass::nextFloat()
{
    return Random::nextFloat(min, max);
}

double RandomClass::nextDouble()
{
    return Random::nextDouble(min, max);
}

fixedpoint::fixed_point<16> RandomClass::nextFixed()
{
    return Random::nextFixed(min, max);
}

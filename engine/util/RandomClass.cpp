/*
 * Forwards each draw and each seed either to the shared generator in source or, when none is set,
 * to the game's sequence in Random. Both cases use the object's own limits.
 */
#include "engine/util/RandomClass.h"

#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"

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
    // Without a source, this reseeds the game's sequence for every other user of it.
    if (source)
        source->seed(static_cast<unsigned>(newSeed));
    else
        Random::setSeed(newSeed);
}

int RandomClass::nextInt()
{
    return source ? Random::nextInt(*source, min, max) : Random::nextInt(min, max);
}

float RandomClass::nextFloat()
{
    return source ? Random::nextFloat(*source, min, max) : Random::nextFloat(min, max);
}

double RandomClass::nextDouble()
{
    return source ? Random::nextDouble(*source, min, max) : Random::nextDouble(min, max);
}

fixedpoint::fixed_point<16> RandomClass::nextFixed()
{
    return source ? Random::nextFixed(*source, min, max) : Random::nextFixed(min, max);
}

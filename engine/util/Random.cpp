/*
 * Keeps the game's generator and the scenery generator as function-local statics created on first
 * use, plus the seed last given to setSeed and the global limits. Each draw forwards to the
 * overload that takes a generator. As a result, the argument-free forms and a RandomClass without
 * a source all consume the game's one sequence.
 */
#include "engine/util/Random.h"

#include "engine/util/RandomGenerator.h"

#include <ctime>
#include <exception>
#include <random>

namespace Random
{
namespace
{
int seed = 0;
int minimum = 0;
// With the defaults 0 and 1, nextInt() gives 0 or 1 until setLimits, setMin or setMax changes
// them.
int maximum = 1;

// The formulas scale a draw by 2^-31, one more than the largest draw.
const float FLOAT_SCALE = 1.0f / 2147483648.0f;
const double DOUBLE_SCALE = 1.0 / 2147483648.0;
} // namespace

RandomGenerator& generator()
{
    static RandomGenerator game;
    return game;
}

std::shared_ptr<RandomGenerator> scenery()
{
    static const std::shared_ptr<RandomGenerator> shown = std::make_shared<RandomGenerator>(freshSeed());
    return shown;
}

void setSeed(const int& newSeed)
{
    seed = newSeed;
    generator().seed(static_cast<unsigned>(newSeed));
}

int randSeed()
{
    const int now = static_cast<int>(time(nullptr));
    generator().seed(static_cast<unsigned>(now));
    return now;
}

unsigned freshSeed()
{
    unsigned drawn = 0;
    try
    {
        std::random_device entropy;
        drawn = static_cast<unsigned>(entropy());
    }
    catch (const std::exception&)
    {
        // No entropy to be had: the clock alone.
    }
    // When random_device throws, drawn stays 0 and the result comes from the clock alone.
    return drawn ^ static_cast<unsigned>(time(nullptr));
}

int getSeed()
{
    return seed;
}

void setLimits(const int& min, const int& max)
{
    minimum = min;
    maximum = max;
}

void setMin(const int& min)
{
    minimum = min;
}

void setMax(const int& max)
{
    maximum = max;
}

int nextInt(RandomGenerator& source, const int& min, const int& max)
{
    // Takes the remainder of the draw by the span; e.g. min 1 and max 6 map draw 20 to 1 + 20 % 6
    // = 3.
    return min + source.next() % (max - min + 1);
}

float nextFloat(RandomGenerator& source, const int& min, const int& max)
{
    // The draw times 2^-31 lies in [0, 1), so the result runs from min up to, but not reaching,
    // max.
    return static_cast<float>(max - min) * FLOAT_SCALE * static_cast<float>(source.next()) +
           static_cast<float>(min);
}

double nextDouble(RandomGenerator& source, const int& min, const int& max)
{
    return static_cast<double>(max - min) * DOUBLE_SCALE * static_cast<double>(source.next()) +
           static_cast<double>(min);
}

fixedpoint::fixed_point<16> nextFixed(RandomGenerator& source, const int& min, const int& max)
{
    // Dividing by 2^15 is the same as scaling the draw to [0, 1) and then by 2^16; e.g. min 0, max
    // 2 and draw 2^30 give 65536, which is 1.0.
    const double fraction = static_cast<double>(max - min) * static_cast<double>(source.next()) / 32768.0;
    return fixedpoint::fixed_point<16>(min * 65536 + static_cast<int32_t>(fraction));
}

int nextInt(const int& min, const int& max)
{
    return nextInt(generator(), min, max);
}

int nextInt()
{
    return nextInt(minimum, maximum);
}

float nextFloat(const int& min, const int& max)
{
    return nextFloat(generator(), min, max);
}

float nextFloat()
{
    return nextFloat(minimum, maximum);
}

double nextDouble(const int& min, const int& max)
{
    return nextDouble(generator(), min, max);
}

double nextDouble()
{
    return nextDouble(minimum, maximum);
}

fixedpoint::fixed_point<16> nextFixed(const int& min, const int& max)
{
    return nextFixed(generator(), min, max);
}

fixedpoint::fixed_point<16> nextFixed()
{
    return nextFixed(minimum, maximum);
}

bool nextBool()
{
    return generator().next() % 2 == 0;
}
} // namespace Random

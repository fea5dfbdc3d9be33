#pragma once

#include "engine/util/FixedPoint.h"

#include <memory>

class RandomGenerator;

// The game's random source: one sequence from the engine's own generator
// (RandomGenerator, which gives glibc's rand() sequence for every seed),
// with a global pair of limits. What decides a game draws from it, and
// nothing else does: a game seeds it as it starts, and its seed and its
// input then make the whole game. Seeding it reseeds every RandomClass
// that draws from it. What is only shown or heard (particles, static, the
// title's timing) draws from the scenery source instead, and the
// high-score scrambler from a generator of its own.
namespace Random
{
void setSeed(const int& seed);
// Seeds from the clock and returns the time used.
int randSeed();
// A seed unlike the last, from the system's entropy (not the clock alone,
// so two games in the same second start differently). It seeds nothing.
unsigned freshSeed();
int getSeed();

void setLimits(const int& min, const int& max);
void setMin(const int& min);
void setMax(const int& max);

// Between min and max inclusive, from the game's sequence; callers keep
// min <= max.
int nextInt(const int& min, const int& max);
int nextInt();
float nextFloat(const int& min, const int& max);
float nextFloat();
double nextDouble(const int& min, const int& max);
double nextDouble();
fixedpoint::fixed_point<16> nextFixed(const int& min, const int& max);
fixedpoint::fixed_point<16> nextFixed();
bool nextBool();

// The game's sequence itself.
RandomGenerator& generator();
// The sequence of what is shown or heard and decides no game, seeded from
// the clock and the system's entropy when first used; shared by whoever
// holds it.
std::shared_ptr<RandomGenerator> scenery();

// The same draws from any generator.
int nextInt(RandomGenerator& source, const int& min, const int& max);
float nextFloat(RandomGenerator& source, const int& min, const int& max);
double nextDouble(RandomGenerator& source, const int& min, const int& max);
fixedpoint::fixed_point<16> nextFixed(RandomGenerator& source, const int& min, const int& max);
} // namespace Random

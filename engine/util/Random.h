#pragma once

#include "engine/util/FixedPoint.h"

// The program's one random source, the standard library's rand(), with
// a global pair of limits. Seeding it reseeds every RandomClass too.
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

// Between min and max inclusive; callers keep min <= max.
int nextInt(const int& min, const int& max);
int nextInt();
float nextFloat(const int& min, const int& max);
float nextFloat();
double nextDouble(const int& min, const int& max);
double nextDouble();
fixedpoint::fixed_point<16> nextFixed(const int& min, const int& max);
fixedpoint::fixed_point<16> nextFixed();
bool nextBool();
} // namespace Random

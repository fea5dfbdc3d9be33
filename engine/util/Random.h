#pragma once

#include "engine/util/FixedPoint.h"

// The program's one random source, the standard library's rand(), with
// a global pair of limits. Seeding it reseeds every RandomClass too.
namespace Random
{
void setSeed(const int& seed);
// Seeds from the clock and returns the time used.
int randSeed();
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

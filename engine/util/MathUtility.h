#pragma once

// Number and vector helpers of the engine, and lookup tables of sine and
// tangent for 8-bit angles (256 steps per turn).
namespace MathUtility
{
int digitSum(int value);
// 1 for n <= 0.
double factorial(const int& n);
bool isEven(const int& value);
bool isOdd(const int& value);
bool isDivisible(const int& value, const int& divisor);
// 0 is not a power of two.
bool isPowerOfTwo(const unsigned& value);
// Values below 4 count as prime.
bool isPrime(const int& value);
// The smallest power of two not below value.
unsigned nextPowerOfTwo(const unsigned& value);
float degreesToRadians(const float& degrees);
float radiansToDegrees(const float& radians);

// Scale to unit length; a zero vector becomes the unit vector along y.
void normalise(float& x, float& y);
void normalise(float& x, float& y, float& z);
void normalise(int& x, int& y);
void normalise(int& x, int& y, int& z);
void crossProduct(const float a[3], const float b[3], float result[3], const bool& normalised);

void buildAngleTables();
void freeAngleTables();
bool angleTablesBuilt();
// Angles in 256ths of a turn; fractions interpolate between entries.
float tableSin(const float& angle);
float tableTan(const float& angle);
} // namespace MathUtility

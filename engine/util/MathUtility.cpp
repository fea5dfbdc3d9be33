/*
 * Provides integer tests, vector normalising and two half-turn tables, of sine and of tangent.
 * buildAngleTables must fill the tables before tableSin or tableTan give anything but 0. The
 * tables live in file-level vectors shared by all callers. freeAngleTables releases them, and
 * angleTablesBuilt reports whether the sine table has entries.
 */
#include "engine/util/MathUtility.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace MathUtility
{
namespace
{
const int TABLE_SIZE = 128;
std::vector<float> sinTable;
std::vector<float> tanTable;

float lookUp(const std::vector<float>& table, const int& index)
{
    // Wraps any index, negative ones too, into 0 to 255. Indices 128 to 255 reuse the first half's
    // entries negated, e.g. 130 reads -table[2].
    const int wrapped = ((index % 256) + 256) % 256;
    if (wrapped >= TABLE_SIZE)
        return -table[wrapped - TABLE_SIZE];
    return table[wrapped];
}

float interpolate(const std::vector<float>& table, const float& angle)
{
    if (table.empty())
        return 0.0f;
    const float base = std::floor(angle);
    const float fraction = angle - base;
    const int index = static_cast<int>(base);
    // Blends linearly between the entry at floor(angle) and the next one, wrapping past 255; e.g.
    // 10.25 gives table[10] plus a quarter of the step to table[11].
    const float low = lookUp(table, index);
    if (fraction == 0.0f)
        return low;
    return low + (lookUp(table, index + 1) - low) * fraction;
}
} // namespace

int digitSum(int value)
{
    // Widened first: the magnitude of the lowest int does not fit an int.
    long long rest = std::llabs(static_cast<long long>(value));
    int sum = 0;
    // Sums the digits of the magnitude, so -123 gives 6 and 0 gives 0.
    while (rest > 0)
    {
        sum += static_cast<int>(rest % 10);
        rest /= 10;
    }
    return sum;
}

double factorial(const int& n)
{
    double result = 1.0;
    for (int i = 2; i <= n; ++i)
        result *= i;
    return result;
}

bool isEven(const int& value)
{
    return value % 2 == 0;
}

bool isOdd(const int& value)
{
    return !isEven(value);
}

bool isDivisible(const int& value, const int& divisor)
{
    return divisor != 0 && value % divisor == 0;
}

bool isPowerOfTwo(const unsigned& value)
{
    // A power of two has one set bit, and value - 1 clears it and sets every bit below it; e.g. 8
    // & 7 = 0, while 6 & 5 = 4.
    return value != 0 && (value & (value - 1)) == 0;
}

bool isPrime(const int& value)
{
    if (value < 4)
        return true;
    if (value % 2 == 0)
        return false;
    for (int divisor = 3; divisor <= value / 2; divisor += 2)
        if (value % divisor == 0)
            return false;
    return true;
}

unsigned nextPowerOfTwo(const unsigned& value)
{
    if (value <= 1)
        return 1;
    // Rounds log2 up and raises 2 to that power; e.g. 5 has log2 2.32, ceiling 3 and result 8,
    // while 8 stays 8.
    return static_cast<unsigned>(std::lround(std::pow(2.0, std::ceil(std::log2(static_cast<double>(value))))));
}

float degreesToRadians(const float& degrees)
{
    return degrees * 0.0174532924f;
}

float radiansToDegrees(const float& radians)
{
    return radians * 57.29578f;
}

void normalise(float& x, float& y)
{
    const float length = std::sqrt(x * x + y * y);
    if (length == 0.0f)
    {
        x = 0.0f;
        y = 1.0f;
        return;
    }
    const float inverse = 1.0f / length;
    x *= inverse;
    y *= inverse;
}

void normalise(float& x, float& y, float& z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f)
    {
        x = 0.0f;
        y = 1.0f;
        z = 0.0f;
        return;
    }
    const float inverse = 1.0f / length;
    x *= inverse;
    y *= inverse;
    z *= inverse;
}

void normalise(int& x, int& y)
{
    float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    normalise(fx, fy);
    x = static_cast<int>(fx);
    y = static_cast<int>(fy);
}

void normalise(int& x, int& y, int& z)
{
    float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    float fz = static_cast<float>(z);
    normalise(fx, fy, fz);
    x = static_cast<int>(fx);
    y = static_cast<int>(fy);
    z = static_cast<int>(fz);
}

void crossProduct(const float a[3], const float b[3], float result[3], const bool& normalised)
{
    result[0] = a[1] * b[2] - a[2] * b[1];
    result[1] = a[2] * b[0] - a[0] * b[2];
    result[2] = a[0] * b[1] - a[1] * b[0];
    if (normalised)
        normalise(result[0], result[1], result[2]);
}

void buildAngleTables()
{
    sinTable.resize(TABLE_SIZE);
    tanTable.resize(TABLE_SIZE);
    for (int i = 0; i < TABLE_SIZE; ++i)
    {
        // Entry i is i/256 of a turn, i pi/128 radians, so the 128 entries cover half a turn.
        const double angle = i * M_PI / TABLE_SIZE;
        sinTable[i] = static_cast<float>(std::sin(angle));
        tanTable[i] = static_cast<float>(std::tan(angle));
    }
}

void freeAngleTables()
{
    // Swapping with an empty vector releases the storage, which clear() would keep.
    std::vector<float>().swap(sinTable);
    std::vector<float>().swap(tanTable);
}

bool angleTablesBuilt()
{
    return !sinTable.empty();
}

float tableSin(const float& angle)
{
    return interpolate(sinTable, angle);
}

float tableTan(const float& angle)
{
    return interpolate(tanTable, angle);
}
} // namespace MathUtility

#include "engine/util/RandomGenerator.h"

namespace
{
// The state is filled by the minimal standard generator, x * 16807 modulo
// 2^31 - 1, worked out without overflow (Schrage's method).
const std::int64_t MULTIPLIER = 16807;
const std::int64_t MODULUS = 2147483647;
const std::int64_t QUOTIENT = 127773; // MODULUS / MULTIPLIER
const std::int64_t REMAINDER = 2836;  // MODULUS % MULTIPLIER
// Numbers thrown away after seeding: ten for every word of the state.
const int STIRRING = 310;
} // namespace

RandomGenerator::RandomGenerator() : RandomGenerator(1u) {}

RandomGenerator::RandomGenerator(const unsigned& seed) : state{}, front(0), rear(0)
{
    this->seed(seed);
}

void RandomGenerator::seed(const unsigned& seed)
{
    // The seed is taken as a signed 32-bit word; seeds of 2^31 and above are
    // negative, and the first step brings them back into range.
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1u : seed);
    state[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < DEGREE; ++i)
    {
        const std::int64_t high = word / QUOTIENT;
        const std::int64_t low = word % QUOTIENT;
        std::int64_t next = MULTIPLIER * low - REMAINDER * high;
        if (next < 0)
            next += MODULUS;
        word = static_cast<std::int32_t>(next);
        state[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(word);
    }
    front = SEPARATION;
    rear = 0;
    for (int n = 0; n < STIRRING; ++n)
        next();
}

int RandomGenerator::next()
{
    std::uint32_t& sum = state[static_cast<std::size_t>(front)];
    sum += state[static_cast<std::size_t>(rear)];
    const int result = static_cast<int>(sum >> 1);
    front = front + 1 == DEGREE ? 0 : front + 1;
    rear = rear + 1 == DEGREE ? 0 : rear + 1;
    return result;
}

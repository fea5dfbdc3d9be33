/*
 * Moves a particle step by step by velocity, acceleration and gravity with optional jitter, and
 * draws it as one pixel at its position, clipped to 16-bit coordinates. The static helpers turn
 * floats into channels, ints and coordinates without undefined conversions, and the fade and
 * colour calls go through them.
 */
#include "engine/particles/Particle.h"

#include "engine/util/Random.h"

#include <SDL/SDL.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// Every float from 2^32 upward is a whole multiple of 256.
const float NO_LOW_BYTE_FROM = 4294967296.0f;
// 2^31: the first float past the largest int.
const float INT_LIMIT = 2147483648.0f;
// The range of a signed 16-bit coordinate.
const float COORDINATE_MIN = -32768.0f;
const float COORDINATE_MAX = 32767.0f;
} // namespace

// The jitter stays off until setDeviation sets its limits and turns it on.
Particle::Particle()
    : deviation(0.0f), jitter(-1, 1), timer(TIMER_MILLISECONDS), deviationOn(false), age(0), type(PIXEL_PARTICLE)
{
    // Particles are only shown: they leave the game's sequence alone.
    jitter.source = Random::scenery();
    timer.start();
}

unsigned char Particle::clampChannel(const float& value)
{
    // The negated test also catches NaN, which fails every comparison.
    if (!(value >= 0.0f))
        return 0;
    // Returning 0 gives the same result the modulo would, and keeps huge values out of the 64-bit
    // conversion.
    if (value >= NO_LOW_BYTE_FROM)
        return 0;
    // In a 64-bit integer: converting a float above 255 straight to an
    // unsigned char is undefined.
    const uint64_t whole = static_cast<uint64_t>(value);
    // Example: 300.7 becomes 300 and then 44.
    return static_cast<unsigned char>(whole % 256);
}

int Particle::truncateToInt(const float& value)
{
    if (std::isnan(value))
        return 0;
    // -2^31 is itself an int, so only values below it saturate; 5.4 gives 5.
    if (value >= INT_LIMIT)
        return std::numeric_limits<int>::max();
    if (value < -INT_LIMIT)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float Particle::drawnCoordinate(const float& value)
{
    if (std::isnan(value) || value < COORDINATE_MIN)
        return COORDINATE_MIN;
    if (value > COORDINATE_MAX)
        return COORDINATE_MAX;
    // Example: -3.7 gives -3, and 40000 gives 32767.
    return std::trunc(value);
}

void Particle::update()
{
    ++age;
    timer.start();
    step();
}

void Particle::advanceUpdate()
{
    ++age;
    step();
}

// Each update uses the old value of the next one. With velocity 1 and gravity 0.5, step one moves
// 1 and step two moves 1 again, and only step three moves 1.5.
void Particle::step()
{
    position.x += velocity.x;
    position.y += velocity.y;
    velocity.x += acceleration.x;
    velocity.y += acceleration.y;
    acceleration.x += gravity.x;
    acceleration.y += gravity.y;
    if (!deviationOn)
        return;
    // The jitter draws between 0 and twice the deviation, so subtracting the deviation centres it.
    position.x = (position.x - deviation) + jitter.nextFloat();
    position.y = (position.y - deviation) + jitter.nextFloat();
}

void Particle::render(SDL_Surface* target)
{
    pixel.x = static_cast<int>(drawnCoordinate(position.x));
    pixel.y = static_cast<int>(drawnCoordinate(position.y));
    pixel.render(target);
}

void Particle::applyPixelAlpha(const unsigned char& value)
{
    pixel.colour.alpha = value;
    // A pixel with a surface also gets SDL per-surface alpha with run-length acceleration.
    if (pixel.surface)
        SDL_SetAlpha(pixel.surface, SDL_SRCALPHA | SDL_RLEACCEL, value);
}

void Particle::fadeAlpha(const float& amount)
{
    applyPixelAlpha(clampChannel(static_cast<float>(pixel.colour.alpha) - amount));
}

void Particle::setAlpha(const unsigned char& value)
{
    applyPixelAlpha(value);
}

std::unique_ptr<Particle> Particle::clone() const
{
    return std::make_unique<Particle>(*this);
}

void Particle::setColour(const Colour& newColour)
{
    pixel.setColour(newColour);
}

void Particle::changeColour(const float& amount)
{
    Colour& colour = pixel.colour;
    colour.red = clampChannel(static_cast<float>(colour.red) - amount);
    colour.green = clampChannel(static_cast<float>(colour.green) - amount);
    colour.blue = clampChannel(static_cast<float>(colour.blue) - amount);
}

void Particle::setDeviation(const float& d)
{
    deviation = d;
    // Example: d 1.5 gives limits 0 and 3.
    jitter.setLimits(0, truncateToInt(2.0f * d));
    deviationOn = true;
}

#pragma once

#include "engine/core/Timer.h"
#include "engine/graphics/AnimatedSprite.h"
#include "engine/graphics/Colour.h"
#include "engine/graphics/Sprite.h"
#include "engine/particles/Particle.h"
#include "engine/util/Vector2df.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

// A fountain of particles from one point: a fixed pool that is spawned
// with random velocities, moved, faded, retired or respawned, and drawn.
//
// Entries 0 .. max - inactive - 1 are live; the rest are held back. An
// entry may be empty (a kind with no class); empty entries are skipped.
// A copy gets copies of the particles, the sprite and the animation, and
// its particles draw its own copies.
class Emitter
{
public:
    // Particles outside are respawned.
    struct Boundaries
    {
        int16_t x1;
        int16_t y1;
        uint16_t x2;
        uint16_t y2;
    };

    Emitter();
    Emitter(const Emitter& other);
    Emitter& operator=(const Emitter& other);
    Emitter(Emitter&& other) noexcept = default;
    Emitter& operator=(Emitter&& other) noexcept = default;
    ~Emitter() = default;

    // A new pool of n pixel particles at rest; about a sixth is held back.
    void setMax(const int& n);
    // Spawns the whole pool with ages spread over the lifetime.
    void setLifeTime(int n);
    // One step, with a held-back entry released every lifeTime ms.
    void update();
    // n + 1 steps at once, releasing one held-back entry per step.
    void advanceUpdate(const unsigned& n);
    void render(SDL_Surface* target);
    void render() { render(screen); }
    void setParticleType(const int& newType);
    int loadSprite(const std::string& path);
    int loadFrames(const std::string& path, const unsigned& xTiles, const unsigned& yTiles);
    int loadFrame(const std::string& path);
    void setUseHardware(const bool& useHardware);

    // Back to the spawn point with a random velocity and the emitter's
    // settings, age 0; nothing while stopped.
    void spawn(Particle& particle);

    void setPosition(const Vector2df& point) { position = point; }
    void setColour(const Colour& newColour) { colour = newColour; }
    void setGravity(const Vector2df& pull) { gravity = pull; }
    void setAcceleration(const Vector2df& change) { acceleration = change; }
    void setMaxVelocity(const Vector2df& limit) { maxVelocity = limit; }
    void setDeviation(const float& d) { deviation = d; }
    void setFadeMode(const int& mode) { fadeMode = mode; }
    void setFadeAmount(const float& amount) { fadeAmount = amount; }
    void setLooping(const bool& loop) { looping = loop; }
    void setStopped(const bool& stop) { stopped = stop; }
    void setBoundaries(const int16_t& x1, const int16_t& y1, const uint16_t& x2, const uint16_t& y2)
    {
        boundaries = {x1, y1, x2, y2};
    }
    // One past the last live entry.
    int liveEnd() const;

    std::vector<std::unique_ptr<Particle>> particles; // owned; entries may be empty
    std::unique_ptr<Sprite> sprite;                   // owned; drawn by the sprite particles
    std::unique_ptr<AnimatedSprite> animation;        // owned; drawn by the animated particles
    int max;
    int lifeTime;
    Timer timer;
    Colour colour;
    Vector2df gravity;
    Vector2df position;
    Vector2df maxVelocity;
    Vector2df acceleration;
    int fadeMode;
    bool looping;
    bool released;
    bool stopped;
    float deviation;
    float fadeAmount;
    int inactive;
    Boundaries boundaries;
    SDL_Surface* screen; // the display at construction; not owned

private:
    void releaseAndSpawnNext();
    void applyFade(Particle& particle);
    // Fades a sprite or animated particle; false for a pixel particle.
    bool fadeOtherKind(Particle& particle);
    void fadeThenTestColour(Particle& particle);
    void testColourThenFade(Particle& particle);
    void checkLifeTime(Particle& particle);
    void checkBoundsWithMargin(Particle& particle);
    void checkBounds(Particle& particle);
    void makePool(const int& particleType);
    void pointAtSharedPictures();
    // After a new sprite or animation: -1 without a pool, else 0.
    int usePictures(const int& particleType);
};

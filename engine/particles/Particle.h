#pragma once

#include "engine/core/Timer.h"
#include "engine/graphics/Colour.h"
#include "engine/graphics/Pixel.h"
#include "engine/util/RandomClass.h"
#include "engine/util/Vector2df.h"

#include <memory>

struct SDL_Surface;

// The kinds of particle an emitter can hold; the value is a particle's type.
enum PARTICLE_TYPES
{
    PIXEL_PARTICLE = 0,
    SPRITE_PARTICLE = 1,
    ANIMATED_PARTICLE = 2,
    MODEL3D_PARTICLE = 3 // no class: an emitter leaves such entries empty
};

// One dot of an emitter's spray, moving one step per update. The plain
// kind is drawn as a single pixel; derived kinds draw a shared picture.
class Particle
{
public:
    Particle();
    virtual ~Particle() = default;

    // One step; restarts the particle's timer.
    virtual void update();
    // Drawn at its position truncated toward zero.
    virtual void render(SDL_Surface* target);
    virtual void fadeAlpha(const float& amount);
    virtual void setAlpha(const unsigned char& value);
    // A copy of the same kind; shared pictures are still the original's.
    virtual std::unique_ptr<Particle> clone() const;

    void setPosition(const Vector2df& point) { position = point; }
    void setGravity(const Vector2df& pull) { gravity = pull; }
    void setAcceleration(const Vector2df& change) { acceleration = change; }
    void setColour(const Colour& newColour);
    // Subtracts from red, green and blue; a negative amount brightens. The
    // drawn dot keeps its old colour until the colour is set again.
    void changeColour(const float& amount);
    // Jitter of up to d each step; below 0.5 a steady shift of -d.
    void setDeviation(const float& d);
    // One step without touching the timer.
    void advanceUpdate();

    // A float as an 8-bit channel: negative (or NaN) gives 0, otherwise the
    // integer part modulo 256.
    static unsigned char clampChannel(const float& value);
    // Truncated toward zero, saturated at the int limits; NaN gives 0.
    static int truncateToInt(const float& value);
    // Truncated toward zero and kept inside SDL's 16-bit coordinates, so a
    // particle far away is drawn (clipped) off the surface, not wrapped
    // onto it.
    static float drawnCoordinate(const float& value);

    Vector2df position;
    Vector2df velocity;
    float deviation;
    Vector2df gravity;
    Vector2df acceleration;
    RandomClass jitter;
    Pixel pixel;
    Timer timer;
    bool deviationOn;
    int age;
    int type;

protected:
    // Moves by the velocity, then lets acceleration and gravity act.
    void step();
    void applyPixelAlpha(const unsigned char& value);
};

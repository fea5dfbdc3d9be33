#pragma once

#include "engine/graphics/Colour.h"
#include "engine/util/Vector2df.h"

#include <functional>
#include <vector>

class Emitter;
class Particle;
struct SDL_Surface;

// A rectangle that acts on the particles of the emitters registered with
// it. This base only holds the region and the emitters; it does nothing.
class ParticleCollider
{
public:
    ParticleCollider();
    virtual ~ParticleCollider() = default;

    virtual void collide() {}
    // Fills the region with the colour: a debugging view.
    void render(SDL_Surface* target);

    void addEmitter(Emitter* emitter) { emitters.push_back(emitter); }
    void setPosition(const int& newX, const int& newY)
    {
        x = newX;
        y = newY;
    }
    void setSize(const int& newWidth, const int& newHeight)
    {
        width = newWidth;
        height = newHeight;
    }
    // The edges count as inside.
    bool isInside(const Vector2df& point) const;

    std::vector<Emitter*> emitters; // registered; not owned, each outlives its registration
    int x;
    int y;
    int width;
    int height;
    Colour colour;

protected:
    using Hit = std::function<void(Emitter& emitter, Particle& particle)>;

    // Calls hit for every particle inside: the emitters from the last
    // registered, in each every pool entry from the end, live or not.
    void forEachInside(const Hit& hit);
    // Back by one step of its velocity, with no acceleration left.
    static void stepBack(Particle& particle);
};

#pragma once

#include "engine/particles/Particle.h"

#include <memory>

class AnimatedSprite;
struct SDL_Surface;

// A particle drawn as the emitter's shared animation.
class AnimatedParticle : public Particle
{
public:
    AnimatedParticle();

    // Moves the shared animation on, then takes one step; the particle's
    // timer is left alone.
    void update() override;
    void render(SDL_Surface* target) override;
    std::unique_ptr<Particle> clone() const override;
    // Adds to the shared animation's alpha, wrapping at 256.
    void changeAlpha(const unsigned char& delta);

    AnimatedSprite* animation; // the emitter's, which outlives the particle; not owned; null until one is loaded
};

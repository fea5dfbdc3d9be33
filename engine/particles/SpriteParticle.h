#pragma once

#include "engine/particles/Particle.h"

#include <memory>

class Sprite;
struct SDL_Surface;

// A particle drawn as the emitter's shared sprite, with an alpha of its own.
class SpriteParticle : public Particle
{
public:
    SpriteParticle();

    void render(SDL_Surface* target) override;
    // Fades the sprite alpha; the pixel alpha stays as it is.
    void fadeAlpha(const float& amount) override;
    void setAlpha(const unsigned char& value) override;
    std::unique_ptr<Particle> clone() const override;

    Sprite* sprite; // the emitter's, which outlives the particle; not owned; null until one is loaded
    unsigned char spriteAlpha;
};

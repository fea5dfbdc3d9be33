#pragma once

#include "engine/particles/ParticleCollider.h"
#include "engine/util/Vector2df.h"

class Emitter;
class Particle;

// A region that bounces particles back with damped speed. Particles moving
// up or almost straight down are absorbed: sent back to their emitter.
class ParticleMirror : public ParticleCollider
{
public:
    ParticleMirror();

    void collide() override;

    // The share of the speed kept by a bounce, per axis.
    Vector2df damping;

private:
    void bounce(Emitter& emitter, Particle& particle) const;
};

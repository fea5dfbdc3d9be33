#include "engine/particles/ParticleMirror.h"

#include "engine/particles/Emitter.h"

namespace
{
// Below this a velocity component counts as none.
const float STILL = 0.001f;
} // namespace

ParticleMirror::ParticleMirror() : damping(0.1f, 0.1f) {}

void ParticleMirror::collide()
{
    forEachInside([this](Emitter& emitter, Particle& particle) { bounce(emitter, particle); });
}

void ParticleMirror::bounce(Emitter& emitter, Particle& particle) const
{
    const Vector2df hitAt = particle.position;
    stepBack(particle);
    Vector2df& velocity = particle.velocity;
    if ((velocity.x >= -STILL && velocity.x <= STILL) || velocity.y <= STILL)
    {
        emitter.spawn(particle);
        return;
    }
    // A hit on the left or top edge keeps that component.
    if (hitAt.x != static_cast<float>(x))
        velocity.x = -velocity.x * damping.x;
    if (hitAt.y != static_cast<float>(y))
        velocity.y = -velocity.y * damping.y;
}

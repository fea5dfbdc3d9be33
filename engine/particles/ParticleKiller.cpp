/*
 * Steps each particle inside the region back by one move and respawns it at its emitter.
 */
#include "engine/particles/ParticleKiller.h"

#include "engine/particles/Emitter.h"

void ParticleKiller::collide()
{
    forEachInside([](Emitter& emitter, Particle& particle) {
        stepBack(particle);
        emitter.spawn(particle);
    });
}

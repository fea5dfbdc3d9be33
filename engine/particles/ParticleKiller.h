#pragma once

#include "engine/particles/ParticleCollider.h"

// A region that sends every particle entering it back to its emitter.
class ParticleKiller : public ParticleCollider
{
public:
    // A stopped emitter's particles are only stepped back out.
    void collide() override;
};

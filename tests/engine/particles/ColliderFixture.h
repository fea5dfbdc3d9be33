#pragma once

#include "engine/particles/Emitter.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <gtest/gtest.h>

// An emitter whose spawns are predictable (at (50, 50) with velocity
// (-0.4, -0.4), orange, with acceleration (0.5, 0)) and a collider region
// of 10 x 10 at (10, 20).
class ColliderFixture : public VideoModeFixture
{
protected:
    static constexpr float SPAWN_X = 50.0f;
    static constexpr float SPAWN_Y = 50.0f;

    void SetUp() override
    {
        VideoModeFixture::SetUp();
        emitter.setMax(10);
        emitter.setPosition(Vector2df(SPAWN_X, SPAWN_Y));
        emitter.setMaxVelocity(Vector2df(0.4f, 0.4f));
        emitter.setColour(Colour(ORANGE));
        emitter.setAcceleration(Vector2df(0.5f, 0.0f));
    }

    // Entry i of the emitter at a point with a velocity, an acceleration
    // and an age, so that a respawn shows.
    Particle& place(const int& i, const Vector2df& at, const Vector2df& velocity)
    {
        Particle& particle = *emitter.particles[static_cast<size_t>(i)];
        particle.setPosition(at);
        particle.velocity = velocity;
        particle.setAcceleration(Vector2df(1.0f, 1.0f));
        particle.age = 7;
        return particle;
    }

    static bool respawned(const Particle& particle)
    {
        return particle.age == 0 && particle.position == Vector2df(SPAWN_X, SPAWN_Y) &&
               particle.velocity == Vector2df(-0.4f, -0.4f) && particle.acceleration == Vector2df(0.5f, 0.0f);
    }

    template <class Collider> void region(Collider& collider)
    {
        collider.setPosition(10, 20);
        collider.setSize(10, 10);
        collider.addEmitter(&emitter);
    }

    Emitter emitter;
};

/*
 * Tests points against an integer rectangle, lets derived colliders walk the registered emitters'
 * particles that fall inside it, and can fill the rectangle for display.
 */
#include "engine/particles/ParticleCollider.h"

#include "engine/particles/Emitter.h"

#include <SDL/SDL.h>

// A 1 by 1 red region at the origin until setPosition and setSize change it.
ParticleCollider::ParticleCollider() : x(0), y(0), width(1), height(1), colour(RED) {}

bool ParticleCollider::isInside(const Vector2df& point) const
{
    // The far edges in 64 bits: x + width may not fit an int.
    const float right = static_cast<float>(static_cast<long long>(x) + width);
    // Example: x 2147483647 with width 10 gives 2147483657 rather than an overflow.
    const float bottom = static_cast<float>(static_cast<long long>(y) + height);
    return static_cast<float>(x) <= point.x && point.x <= right && static_cast<float>(y) <= point.y &&
           point.y <= bottom;
}

void ParticleCollider::forEachInside(const Hit& hit)
{
    for (auto emitter = emitters.rbegin(); emitter != emitters.rend(); ++emitter)
    {
        if (!*emitter)
            continue;
        std::vector<std::unique_ptr<Particle>>& pool = (*emitter)->particles;
        for (auto entry = pool.rbegin(); entry != pool.rend(); ++entry)
            if (*entry && isInside((*entry)->position))
                hit(**emitter, **entry);
    }
}

void ParticleCollider::stepBack(Particle& particle)
{
    particle.position.x -= particle.velocity.x;
    particle.position.y -= particle.velocity.y;
    // Only acceleration is cleared; gravity stays, so acceleration builds up again from the next
    // step.
    particle.setAcceleration(Vector2df(0.0f, 0.0f));
}

void ParticleCollider::render(SDL_Surface* target)
{
    // Empty or negative sizes draw nothing; the casts narrow to SDL's 16-bit rectangle fields.
    if (!target || width <= 0 || height <= 0)
        return;
    SDL_Rect area;
    area.x = static_cast<Sint16>(x);
    area.y = static_cast<Sint16>(y);
    area.w = static_cast<Uint16>(width);
    area.h = static_cast<Uint16>(height);
    SDL_FillRect(target, &area, SDL_MapRGB(target->format, colour.red, colour.green, colour.blue));
}

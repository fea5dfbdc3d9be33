/*
 * A particle that draws and animates through a sprite shared with its emitter. Without a sprite,
 * update still steps the particle, while render and changeAlpha do nothing.
 */
#include "engine/particles/AnimatedParticle.h"

#include "engine/graphics/AnimatedSprite.h"

AnimatedParticle::AnimatedParticle() : animation(nullptr)
{
    type = ANIMATED_PARTICLE;
}

void AnimatedParticle::update()
{
    if (animation)
        animation->update();
    advanceUpdate();
}

void AnimatedParticle::render(SDL_Surface* target)
{
    if (!animation)
        return;
    // The shared sprite is moved to this particle before every draw, since every particle sharing
    // it sits elsewhere.
    animation->setPosition(drawnCoordinate(position.x), drawnCoordinate(position.y));
    animation->render(target);
}

std::unique_ptr<Particle> AnimatedParticle::clone() const
{
    // The copy points at the same shared sprite.
    return std::make_unique<AnimatedParticle>(*this);
}

void AnimatedParticle::changeAlpha(const unsigned char& delta)
{
    if (!animation)
        return;
    // unsigned char arithmetic wraps, e.g. 250 + 10 gives 4, and the change applies to every
    // particle sharing the sprite.
    animation->image.setAlpha(static_cast<unsigned char>(animation->image.getAlpha() + delta));
}

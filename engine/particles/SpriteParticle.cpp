/*
 * Draws the emitter's shared sprite at the particle's position, setting the sprite's alpha to this
 * particle's own before each draw, and fades that own alpha.
 */
#include "engine/particles/SpriteParticle.h"

#include "engine/graphics/Sprite.h"

SpriteParticle::SpriteParticle() : sprite(nullptr), spriteAlpha(255)
{
    type = SPRITE_PARTICLE;
    // The pixel alpha starts opaque, and fadeAlpha here never lowers it.
    applyPixelAlpha(255);
}

void SpriteParticle::render(SDL_Surface* target)
{
    if (!sprite)
        return;
    // The sprite is shared: each particle draws it with its own alpha.
    sprite->image.setAlpha(spriteAlpha);
    sprite->setPosition(drawnCoordinate(position.x), drawnCoordinate(position.y));
    sprite->render(target);
}

void SpriteParticle::fadeAlpha(const float& amount)
{
    spriteAlpha = clampChannel(static_cast<float>(spriteAlpha) - amount);
}

void SpriteParticle::setAlpha(const unsigned char& value)
{
    spriteAlpha = value;
}

std::unique_ptr<Particle> SpriteParticle::clone() const
{
    return std::make_unique<SpriteParticle>(*this);
}

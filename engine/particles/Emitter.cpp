/*
 * Keeps a fixed pool of particles that setMax creates, setLifeTime scatters, update or
 * advanceUpdate moves, fades, retires and respawns, and render draws from the live front of the
 * pool. The split between live and held-back entries is the single count inactive. setMax sets it,
 * a timer release or each advance step lowers it, expired particles raise it, and liveEnd turns it
 * into the loop bound. Sprite and animated particles hold raw pointers to the emitter's one sprite
 * or animation, so every path that replaces the pool or a picture repoints them through
 * pointAtSharedPictures. A fresh emitter has no pool, so setMax must come first; setLifeTime
 * reaches only the particles that exist when it runs.
 */
#include "engine/particles/Emitter.h"

#include "engine/graphics/GFX.h"
#include "engine/particles/AnimatedParticle.h"
#include "engine/particles/SpriteParticle.h"
#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

namespace
{
// A particle of the kind, or none for a kind without a class.
std::unique_ptr<Particle> makeParticle(const int& particleType)
{
    // MODEL3D_PARTICLE and any other value fall to default and give an empty entry, which every
    // loop over the pool skips.
    switch (particleType)
    {
    case PIXEL_PARTICLE: return std::make_unique<Particle>();
    case SPRITE_PARTICLE: return std::make_unique<SpriteParticle>();
    case ANIMATED_PARTICLE: return std::make_unique<AnimatedParticle>();
    default: return nullptr;
    }
}

// Both animation loaders start from this, so a loaded animation always gets this frame rate and
// looping setting, whatever the file holds.
std::unique_ptr<AnimatedSprite> makeAnimation()
{
    auto made = std::make_unique<AnimatedSprite>();
    made->setFrameRate(TIMER_15FPS);
    made->setLooping(-1);
    return made;
}

// The colour is not the opaque grey of the level, and every channel (alpha
// against 255) is, or is not, strictly below it.
bool differsAndBelow(const Colour& c, const unsigned char& level, const bool& below)
{
    return !c.isEqual(level, level, level, 255) && c.lessThan(level, level, level, 255) == below;
}

// The colour test of testColourThenFade; for an opaque colour it is false
// exactly at (5,5,5) and at white.
bool keptByColour(const Colour& c)
{
    // Only testColourThenFade uses this, and a false result sends the particle back to spawn.
    return differsAndBelow(c, 5, false) && (differsAndBelow(c, 255, false) || differsAndBelow(c, 250, true));
}
} // namespace

// The pool stays empty until setMax, so liveEnd is 0 and update and render do nothing even though
// max is 1000.
Emitter::Emitter()
    : max(1000), lifeTime(1000), timer(TIMER_MILLISECONDS), colour(WHITE), maxVelocity(3.0f, 3.0f), fadeMode(0),
      looping(false), released(false), stopped(false), deviation(0.0f), fadeAmount(0.0f), inactive(0),
      boundaries{0, 0, 640, 480}, screen(GFX::getVideoSurface())
{
    // update compares this timer against lifeTime to release held-back entries, so it runs from
    // construction.
    timer.start();
}

// Each picture is copied into the new emitter, but the cloned particles still point at the other
// emitter's pictures at this point.
Emitter::Emitter(const Emitter& other)
    : sprite(other.sprite ? std::make_unique<Sprite>(*other.sprite) : nullptr),
      animation(other.animation ? std::make_unique<AnimatedSprite>(*other.animation) : nullptr), max(other.max),
      lifeTime(other.lifeTime), timer(other.timer), colour(other.colour), gravity(other.gravity),
      position(other.position), maxVelocity(other.maxVelocity), acceleration(other.acceleration),
      fadeMode(other.fadeMode), looping(other.looping), released(other.released), stopped(other.stopped),
      deviation(other.deviation), fadeAmount(other.fadeAmount), inactive(other.inactive),
      boundaries(other.boundaries), screen(other.screen)
{
    particles.reserve(other.particles.size());
    for (const std::unique_ptr<Particle>& particle : other.particles)
        particles.push_back(particle ? particle->clone() : nullptr);
    // Repoints the clones to this emitter's own copies; without this they would draw the other
    // emitter's pictures and be left dangling once that emitter is destroyed.
    pointAtSharedPictures();
}

Emitter& Emitter::operator=(const Emitter& other)
{
    // The copy is built before this emitter is touched, so a throwing copy leaves it as it was.
    // The move keeps the copied pictures at their addresses, so the particles' pointers stay
    // valid.
    if (this != &other)
    {
        Emitter copy(other);
        *this = std::move(copy);
    }
    return *this;
}

int Emitter::liveEnd() const
{
    // Computed in 64 bits so the subtraction cannot overflow. The clamp keeps the bound inside the
    // pool, which is empty before setMax. Example: max 1000 and inactive 166 give 834, so entries
    // 0 to 833 are live.
    const long long end = static_cast<long long>(max) - inactive;
    return static_cast<int>(std::clamp<long long>(end, 0, static_cast<long long>(particles.size())));
}

void Emitter::setMax(const int& n)
{
    // A negative n gives an empty pool.
    max = std::max(n, 0);
    // Any earlier particle type and particle state is discarded: the new pool holds only pixel
    // particles.
    makePool(PIXEL_PARTICLE);
    // Integer division: 1000 gives 166 held back and 834 live, while 0 and 1 give none, since -1 /
    // 6 truncates to 0.
    inactive = (max - 1) / 6;
}

void Emitter::makePool(const int& particleType)
{
    particles.clear();
    particles.reserve(static_cast<size_t>(std::max(max, 0)));
    for (int i = 0; i < max; ++i)
    {
        // The message is printed once per entry, and the entry is still pushed empty.
        if (particleType == MODEL3D_PARTICLE)
            std::cout << "unimplemented MODEL3D_PARTICLE" << std::endl;
        particles.push_back(makeParticle(particleType));
    }
    // New sprite or animated particles get the currently loaded pictures here, or null if none is
    // loaded yet.
    pointAtSharedPictures();
}

void Emitter::pointAtSharedPictures()
{
    for (std::unique_ptr<Particle>& particle : particles)
    {
        // The sprite kind is tried first; an entry of neither kind, or an empty one, is left
        // alone.
        if (auto* spriteParticle = dynamic_cast<SpriteParticle*>(particle.get()))
            spriteParticle->sprite = sprite.get();
        else if (auto* animatedParticle = dynamic_cast<AnimatedParticle*>(particle.get()))
            animatedParticle->animation = animation.get();
    }
}

void Emitter::spawn(Particle& particle)
{
    // While stopped, particles that expire or leave the bounds are not reset and keep moving as
    // before.
    if (stopped)
        return;
    particle.setPosition(position);
    // Particles are only shown: they leave the game's sequence alone.
    RandomGenerator& shown = *Random::scenery();
    // Each axis draws a float between 0 and twice the limit truncated to an int, then subtracts
    // the limit. A limit of 3 gives 0 to 6, shifted to -3 to 3, while 2.7 gives 0 to 5, shifted to
    // -2.7 to 2.3.
    const float vx = Random::nextFloat(shown, 0, Particle::truncateToInt(2.0f * maxVelocity.x)) - maxVelocity.x;
    const float vy = Random::nextFloat(shown, 0, Particle::truncateToInt(2.0f * maxVelocity.y)) - maxVelocity.y;
    particle.velocity = Vector2df(vx, vy);
    particle.setColour(colour);
    particle.setGravity(gravity);
    particle.setAcceleration(acceleration);
    // setDeviation also turns the particle's jitter on, so every spawned particle jitters by the
    // emitter's deviation.
    particle.setDeviation(deviation);
    // Age 0 restarts the count that checkLifeTime compares against lifeTime.
    particle.age = 0;
}

void Emitter::setLifeTime(int n)
{
    lifeTime = n;
    // This overwrites any fade amount set before, so call setFadeAmount after this to keep one.
    // Example: n 1000 gives about 3.92 per step, and n 0 gives 1.
    fadeAmount = n != 0 ? static_cast<float>(n) * (1.0f / 255.0f) : 1.0f;
    // Restarts the release clock, so the next held-back entry goes live one full lifetime from
    // now.
    timer.start();
    // Every entry, held back or not, is spawned, so entries released later start from the spawn
    // point.
    for (auto entry = particles.rbegin(); entry != particles.rend(); ++entry)
    {
        if (!*entry)
            continue;
        spawn(**entry);
        // Staggered ages, so the pool does not die off at once.
        (*entry)->age = n >= 0 ? Random::nextInt(*Random::scenery(), 0, n) : 0;
    }
}

void Emitter::update()
{
    // At most one entry is released per call, however long the gap was; nothing in this file sets
    // released back to false.
    if (timer.getScaledTicks() > lifeTime)
    {
        timer.start();
        released = true;
        if (inactive > 0)
            --inactive;
    }
    // Walking down from the top means an entry dropped from the live range by checkLifeTime during
    // this pass has already been visited.
    for (int i = liveEnd() - 1; i >= 0; --i)
    {
        Particle* particle = particles[static_cast<size_t>(i)].get();
        if (!particle)
            continue;
        particle->update();
        // Mode 0 skips fading for every kind; in any other mode, non-pixel particles always fade
        // their alpha.
        if (fadeMode != 0)
            fadeThenTestColour(*particle);
        checkLifeTime(*particle);
        // Unlike advanceUpdate, this adds one step of speed as a margin, so a particle is
        // respawned one step before it would cross an edge.
        checkBoundsWithMargin(*particle);
    }
}

void Emitter::advanceUpdate(const unsigned& n)
{
    // The counter is wider than n, so n at the unsigned maximum still ends. The loop runs n + 1
    // times.
    for (unsigned long long stepsDone = 0; stepsDone <= n; ++stepsDone)
    {
        // Unlike update, this releases and spawns one entry every step, ignoring the timer.
        releaseAndSpawnNext();
        for (int i = liveEnd() - 1; i >= 0; --i)
        {
            Particle* particle = particles[static_cast<size_t>(i)].get();
            if (!particle)
                continue;
            // advanceUpdate leaves each particle's timer alone.
            particle->advanceUpdate();
            if (fadeMode != 0)
                testColourThenFade(*particle);
            checkLifeTime(*particle);
            checkBounds(*particle);
        }
    }
}

void Emitter::releaseAndSpawnNext()
{
    if (inactive <= 0)
        return;
    --inactive;
    // After the decrement this is the entry just made live: max 1000 with inactive going from 166
    // to 165 gives 834, the new last live entry.
    const long long entry = static_cast<long long>(max) - inactive - 1;
    // An index outside the pool, as before setMax, or an empty entry is released without a spawn.
    if (entry < 0 || entry >= static_cast<long long>(particles.size()) || !particles[static_cast<size_t>(entry)])
        return;
    spawn(*particles[static_cast<size_t>(entry)]);
}

void Emitter::applyFade(Particle& particle)
{
    // Mode 1 darkens red, green and blue by fadeAmount, mode 2 lowers alpha, and any other value
    // changes nothing here.
    if (fadeMode == 1)
        particle.changeColour(fadeAmount);
    else if (fadeMode == 2)
        particle.fadeAlpha(fadeAmount);
}

bool Emitter::fadeOtherKind(Particle& particle)
{
    // Pixel particles return false and are left to the mode's fade; every other kind fades through
    // its own fadeAlpha.
    if (particle.type == PIXEL_PARTICLE)
        return false;
    particle.fadeAlpha(fadeAmount);
    // The test reads the pixel alpha, whichever alpha fadeAlpha changed.
    if (particle.pixel.colour.alpha == 0)
        spawn(particle);
    return true;
}

void Emitter::fadeThenTestColour(Particle& particle)
{
    if (fadeOtherKind(particle))
        return;
    applyFade(particle);
    const Colour& faded = particle.pixel.colour;
    // Matching black or white exactly sends the particle back to spawn with the emitter's colour.
    if (faded == Colour(BLACK) || faded == Colour(WHITE))
        spawn(particle);
}

void Emitter::testColourThenFade(Particle& particle)
{
    if (fadeOtherKind(particle))
        return;
    // The test comes first, so a respawned particle still takes one fade before it is drawn.
    if (!keptByColour(particle.pixel.colour))
        spawn(particle);
    applyFade(particle);
}

void Emitter::checkLifeTime(Particle& particle)
{
    if (particle.age < lifeTime)
        return;
    // Without looping, the expired particle is not reset. It keeps its age and raises inactive
    // again on every later step, so the live range shrinks by one entry per expired particle per
    // step, down to none.
    if (looping)
        spawn(particle);
    else if (inactive < max)
        ++inactive;
}

void Emitter::checkBoundsWithMargin(Particle& particle)
{
    // Example: with x2 at 640, a particle at x 638 moving at -3 is respawned, since 638 + 3
    // exceeds 640.
    const float vx = std::fabs(particle.velocity.x);
    const float vy = std::fabs(particle.velocity.y);
    const Vector2df& at = particle.position;
    if (at.x - vx < boundaries.x1 || at.x + vx > boundaries.x2 || at.y - vy < boundaries.y1 ||
        at.y + vy > boundaries.y2)
        spawn(particle);
}

void Emitter::checkBounds(Particle& particle)
{
    const Vector2df& at = particle.position;
    // The edges themselves count as inside.
    if (at.x < boundaries.x1 || at.x > boundaries.x2 || at.y < boundaries.y1 || at.y > boundaries.y2)
        spawn(particle);
}

void Emitter::render(SDL_Surface* target)
{
    // Drawn from the last live entry down, so entry 0 is drawn last, on top.
    for (int i = liveEnd() - 1; i >= 0; --i)
        if (Particle* particle = particles[static_cast<size_t>(i)].get())
            particle->render(target);
}

void Emitter::setParticleType(const int& newType)
{
    // An empty pool and types outside PIXEL_PARTICLE to MODEL3D_PARTICLE are ignored.
    if (particles.empty() || newType < PIXEL_PARTICLE || newType > MODEL3D_PARTICLE)
        return;
    // The pool's kind is read from entry 0. An empty entry there counts as MODEL3D_PARTICLE, the
    // only kind that leaves entries empty.
    const int current = particles[0] ? particles[0]->type : static_cast<int>(MODEL3D_PARTICLE);
    // A rebuild resets every particle, losing the positions and ages set by setLifeTime; inactive
    // is kept.
    if (current != newType)
        makePool(newType);
}

int Emitter::usePictures(const int& particleType)
{
    // Repointing first lets a pool already of the requested kind use the new picture without a
    // rebuild.
    pointAtSharedPictures();
    // -1 is returned only when no pool exists yet; the loaded picture is still kept.
    if (particles.empty())
        return -1;
    setParticleType(particleType);
    return 0;
}

int Emitter::loadSprite(const std::string& path)
{
    auto loaded = std::make_unique<Sprite>();
    const int result = loaded->loadSprite(path);
    // On failure the old sprite stays: particles may still be drawing it.
    if (result != 0)
        return result;
    // The old sprite is freed here while the particles still hold its address, until usePictures
    // repoints them just below, so nothing may draw in between.
    sprite = std::move(loaded);
    return usePictures(SPRITE_PARTICLE);
}

int Emitter::loadFrames(const std::string& path, const unsigned& xTiles, const unsigned& yTiles)
{
    auto loaded = makeAnimation();
    const int result = loaded->loadFrames(path, xTiles, yTiles);
    if (result != 0)
        return result;
    // As in loadSprite, the old animation is replaced only after a successful load and repointed
    // straight away.
    animation = std::move(loaded);
    return usePictures(ANIMATED_PARTICLE);
}

int Emitter::loadFrame(const std::string& path)
{
    auto loaded = makeAnimation();
    const int result = loaded->loadFrame(path);
    if (result != 0)
        return result;
    animation = std::move(loaded);
    return usePictures(ANIMATED_PARTICLE);
}

void Emitter::setUseHardware(const bool& useHardware)
{
    // false does nothing: pictures already converted stay converted.
    if (!useHardware)
        return;
    // Only pictures loaded at this moment are converted; one loaded later is not.
    if (sprite)
        sprite->image.convertToHW();
    if (animation)
        animation->image.convertToHW();
}

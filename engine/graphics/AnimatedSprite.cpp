/*
 * Draws one frame of a keyed image sheet at a float position cut to whole pixels. Frame advance,
 * looping and ping-pong are left to FrameStepping::step, driven by a timer that counts in 30 FPS
 * units and starts at construction.
 */
#include "engine/graphics/AnimatedSprite.h"

#include "engine/graphics/FrameStepping.h"
#include "engine/graphics/GFX.h"

AnimatedSprite::AnimatedSprite()
    : timer(TIMER_30FPS), loops(-1), loopSetting(-1), pingPong(false), reversing(false), currentFrame(0),
      screen(GFX::getVideoSurface())
{
    timer.start();
}

int AnimatedSprite::loadFrames(const std::string& path, const unsigned& xTiles, const unsigned& yTiles)
{
    // Clearing first makes a sheet replace any earlier frames, while loadFrame appends to them.
    image.clear();
    return image.loadImageSheet(path, xTiles, yTiles);
}

int AnimatedSprite::loadFrame(const std::string& path)
{
    return image.loadImage(path);
}

void AnimatedSprite::render(SDL_Surface* target)
{
    image.renderImage(static_cast<unsigned>(currentFrame), target, static_cast<int>(position.x),
                      static_cast<int>(position.y));
}

void AnimatedSprite::render()
{
    render(screen);
}

void AnimatedSprite::update()
{
    // The same step rules hold for every sprite.
    static const FrameStepRules RULES = {false, true, false};
    FrameStepping::step(timer, currentFrame, loops, reversing, pingPong, image.size(), RULES);
}

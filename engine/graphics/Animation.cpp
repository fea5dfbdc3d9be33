/*
 * Plays frames loaded without a colour key at integer coordinates. rendered records that a draw
 * has happened, and update passes its negation as the first step rule, so FrameStepping is told
 * whether the animation has ever been drawn.
 */
#include "engine/graphics/Animation.h"

#include "engine/graphics/FrameStepping.h"
#include "engine/graphics/GFX.h"

Animation::Animation()
    : timer(TIMER_30FPS), x(0), y(0), screen(GFX::getVideoSurface()), loops(-1), loopSetting(-1),
      currentFrame(0), pingPong(false), reversing(false), rendered(false)
{
    timer.start();
}

int Animation::loadFrames(const std::string& path, const unsigned& xTiles, const unsigned& yTiles)
{
    // The image is not cleared, so a sheet adds to any frames already loaded.
    return image.loadImageSheetNoKey(path, xTiles, yTiles);
}

int Animation::loadFrame(const std::string& path)
{
    return image.loadImageNoKey(path);
}

void Animation::render(SDL_Surface* target)
{
    rendered = true;
    image.renderImage(static_cast<unsigned>(currentFrame), target, x, y);
}

void Animation::render()
{
    render(screen);
}

void Animation::update()
{
    const FrameStepRules rules = {!rendered, false, true};
    FrameStepping::step(timer, currentFrame, loops, reversing, pingPong, image.size(), rules);
}

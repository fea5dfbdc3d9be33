/*
 * Keeps the time source and a hold flag in file-level state. getTicks gives the held time while
 * held, else the installed source or SDL_GetTicks. HeldPass holds when it is made and releases
 * when it is destroyed.
 */
#include "engine/core/Clock.h"

#include <SDL/SDL.h>

#include <utility>

namespace Clock
{
namespace
{
Source installed;
bool held = false;
unsigned heldTicks = 0;
} // namespace

unsigned getTicks()
{
    return held ? heldTicks : sourceTicks();
}

unsigned sourceTicks()
{
    return installed ? installed() : SDL_GetTicks();
}

void setSource(Source source)
{
    installed = std::move(source);
}

void hold(const unsigned& ticks)
{
    held = true;
    heldTicks = ticks;
}

void release()
{
    held = false;
}

bool isHeld()
{
    return held;
}

HeldPass::HeldPass()
{
    hold(sourceTicks());
}

HeldPass::~HeldPass()
{
    release();
}
} // namespace Clock

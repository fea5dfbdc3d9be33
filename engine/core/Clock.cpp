#include "engine/core/Clock.h"

#include <SDL/SDL.h>

#include <utility>

namespace Clock
{
namespace
{
Source installed;
} // namespace

unsigned getTicks()
{
    return installed ? installed() : SDL_GetTicks();
}

void setSource(Source source)
{
    installed = std::move(source);
}
} // namespace Clock

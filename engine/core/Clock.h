#pragma once

#include <functional>

// The engine's clock: milliseconds since SDL started. Timers and the frame
// loop read the time here, so that a test or a replay can put a clock of
// its own in SDL's place and run the game's timed rules reproducibly.
namespace Clock
{
using Source = std::function<unsigned()>;

// SDL_GetTicks(), unless another source is installed.
unsigned getTicks();
// An empty source gives SDL's clock back.
void setSource(Source source);
} // namespace Clock

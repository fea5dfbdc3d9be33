/*
 * Keeps, per creature index, a flag and a millisecond timer: setIsInvincible raises the flag and
 * starts the timer, and update clears any flag whose timer has reached the limit, which is two
 * seconds unless setInvincibilityLimit changes it.
 */
#include "game/InvincibilityManager.h"

#include <cstddef>

namespace
{
const unsigned DEFAULT_LIMIT_MS = 2000;
} // namespace

InvincibilityManager::InvincibilityManager() : flags(), timers(), invincibilityLimit(DEFAULT_LIMIT_MS) {}

void InvincibilityManager::setInvincibilityLimit(const unsigned& ms)
{
    invincibilityLimit = ms;
}

void InvincibilityManager::resize(const unsigned& count)
{
    flags.resize(count, false);
    timers.resize(count, Timer(TIMER_MILLISECONDS));
}

void InvincibilityManager::setIsInvincible(const unsigned& index)
{
    if (index >= flags.size())
        return;
    flags[index] = true;
    timers[index].setMode(TIMER_MILLISECONDS);
    timers[index].start();
}

void InvincibilityManager::update()
{
    for (std::size_t i = flags.size(); i-- > 0;)
    {
        if (!flags[i])
            continue;
        const long long elapsed = timers[i].getScaledTicks();
        // With the default limit, a flag set 2000 ms ago or more is cleared in this update, while
        // one at 1999 ms stays.
        if (elapsed >= static_cast<long long>(invincibilityLimit))
        {
            flags[i] = false;
            timers[i].start();
        }
    }
}

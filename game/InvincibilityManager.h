#pragma once

#include "engine/core/Timer.h"

#include <vector>

// Per creature index: a creature just bitten (or the player's right after
// it split) cannot be bitten again until its time is up.
class InvincibilityManager
{
public:
    InvincibilityManager();

    void setInvincibilityLimit(const unsigned& ms);
    // New indices start vulnerable; shrinking forgets the last ones.
    void resize(const unsigned& count);
    // Starts the index's time; an index past the size is ignored.
    void setIsInvincible(const unsigned& index);
    // False for an index past the size. Defined here so that it inlines:
    // the bite step asks it of every creature near a biter.
    bool getIsInvincible(const unsigned& index) const { return index < flags.size() && flags[index]; }
    // Ends every invincibility that has lasted the limit.
    void update();

    std::vector<bool> flags;
    // Milliseconds since each flag was set.
    std::vector<Timer> timers;
    // How many milliseconds a flag lasts.
    unsigned invincibilityLimit;
};

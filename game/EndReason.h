#pragma once

#include <cstdint>
#include <string>

// Why a normal game ended: what took the player's head. The values are
// kept in replay files as one byte and never change meaning; 0 says
// nothing (a game left from its pause menu, or one still running).
enum END_REASONS : std::uint8_t
{
    END_NOT_SAID = 0,
    END_BITTEN_BY_STRENGTH = 1,
    END_BITTEN_BY_SPEED = 2,
    END_BITTEN_BY_POISON = 3,
    // By a creature whose head has no kind: one whose meals favoured none
    // when it split, and whose head is not drawn.
    END_BITTEN_BY_NO_KIND = 4
};

namespace EndReason
{
// The reason a bite on the player's head gives, from the colour of the
// biter's head as it bit.
END_REASONS ofBite(const unsigned& biterColour);
// The one short line that tells the player; "" for a reason not said or
// one this program does not know.
std::string line(const unsigned& reason);
} // namespace EndReason

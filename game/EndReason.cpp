/*
 * Maps the colour of the head that bit the player to an END_REASONS value, and that value to the
 * line shown to the player. A colour other than red, blue or green counts as no kind, and an
 * unknown reason gives an empty line.
 */
#include "game/EndReason.h"

#include "game/Node.h"

namespace EndReason
{
END_REASONS ofBite(const unsigned& biterColour)
{
    switch (biterColour)
    {
    case AMOEBA_RED: return END_BITTEN_BY_STRENGTH;
    case AMOEBA_BLUE: return END_BITTEN_BY_SPEED;
    case AMOEBA_GREEN: return END_BITTEN_BY_POISON;
    default: return END_BITTEN_BY_NO_KIND;
    }
}

std::string line(const unsigned& reason)
{
    switch (reason)
    {
    case END_BITTEN_BY_STRENGTH: return "Head bitten off by a Strength creature";
    case END_BITTEN_BY_SPEED: return "Head bitten off by a Speed creature";
    case END_BITTEN_BY_POISON: return "Head bitten off by a Poison creature";
    case END_BITTEN_BY_NO_KIND: return "Head bitten off by a creature of no kind";
    default: return std::string();
    }
}
} // namespace EndReason

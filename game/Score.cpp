/*
 * Keeps a running score in which each change is scaled by the multiplier, starting at 1.
 */
#include "game/Score.h"

Score::Score() : score(0), multiplier(1) {}

void Score::changeScore(const int& points)
{
    score += points * multiplier;
}

void Score::increaseMultiplier()
{
    ++multiplier;
}

void Score::setMultiplier(const int& m)
{
    multiplier = m;
}

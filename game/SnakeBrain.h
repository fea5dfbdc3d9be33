#pragma once

#include "engine/util/RandomClass.h"
#include "engine/util/Vector2di.h"

// What a computer-steered creature is doing; hunting and foraging steer
// alike, the play state picks them for different reasons.
enum BRAIN_MODES
{
    BRAIN_HUNT = 0,
    BRAIN_FORAGE = 1,
    BRAIN_FLEE = 2,
    BRAIN_OFF = 3
};

// A creature's steering: keep the heading while it brings the head closer
// to the target (farther when fleeing), else pick one of eight at random.
class SnakeBrain
{
public:
    // Off, with a random heading.
    SnakeBrain();

    // Whole-pixel points: the target and the head after and before the
    // latest step.
    void update(const Vector2di& target, const Vector2di& newHead, const Vector2di& oldHead);

    // Squared distance to the target before the latest step.
    unsigned lastDistance;
    int mode;
    // Heading code 0..7: up, down, left, right, then the four diagonals.
    unsigned direction;
    RandomClass random;

private:
    void drawDirection();
};

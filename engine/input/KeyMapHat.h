#pragma once

#include "engine/input/KeyMap.h"

#include <string>

// Directions of a joystick hat bound to a control.
class KeyMapHat : public KeyMap
{
public:
    KeyMapHat(const std::string& direction, const std::string& target, const unsigned char& device);

    // SDL's hat bits (1 up, 2 right, 4 down, 8 left) of a direction name;
    // 0 for names that match none.
    static unsigned char directionFromName(const std::string& name);
    // The name of a direction; "" for bits that no name gives.
    static std::string nameOfDirection(const unsigned char& direction);

    unsigned char direction;
};

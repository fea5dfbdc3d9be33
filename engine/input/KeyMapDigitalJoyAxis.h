#pragma once

#include "engine/input/KeyMap.h"

#include <string>

// One side of a joystick axis used as a button: pressed only at the
// axis' full deflection to that side.
class KeyMapDigitalJoyAxis : public KeyMap
{
public:
    KeyMapDigitalJoyAxis(const std::string& target, const int& axis, const int& direction,
                         const unsigned char& device);

    int axis;
    // direction x 32767: the only axis value that presses.
    int trigger;
};

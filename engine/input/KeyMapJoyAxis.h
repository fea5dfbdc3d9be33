#pragma once

#include "engine/input/KeyMap.h"

#include <string>

// An analogue joystick axis bound to a stick or to the pointer.
class KeyMapJoyAxis : public KeyMap
{
public:
    KeyMapJoyAxis(const int& axis, const std::string& target, const unsigned char& device);

    int axis;
};

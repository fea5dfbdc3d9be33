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

    // Whether an axis value presses: one at the trigger or beyond it, away
    // from the centre. Pads report -32768 at full deflection to the negative
    // side, one step past a trigger of -32767.
    bool isPressedBy(const int& value) const;

    int axis;
    // direction x 32767: full deflection to that side.
    int trigger;
};

#pragma once

#include "engine/input/KeyMap.h"

#include <string>

// A mouse button bound to a control.
class KeyMapMouseButton : public KeyMap
{
public:
    // Buttons are numbered as in control maps: 0 left, 1 middle, 2 right.
    KeyMapMouseButton(const unsigned char& button, const std::string& target, const unsigned char& device);

    // SDL's button number: 1 left, 2 middle, 3 right, 0 none.
    int button;
};

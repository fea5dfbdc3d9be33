#pragma once

#include "engine/input/KeyMap.h"

#include <string>

// A joystick button bound to a control.
class KeyMapJoyButton : public KeyMap
{
public:
    KeyMapJoyButton(const int& button, const std::string& target, const unsigned char& device);

    int button;
};

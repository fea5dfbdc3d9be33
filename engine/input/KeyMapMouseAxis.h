#pragma once

#include "engine/input/KeyMap.h"

#include <string>

// A mouse axis (0 horizontal, 1 vertical) bound to a stick or pointer.
class KeyMapMouseAxis : public KeyMap
{
public:
    KeyMapMouseAxis(const unsigned char& axis, const std::string& target, const unsigned char& device);

    unsigned char axis;
};

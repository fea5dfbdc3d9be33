/*
 * Builds a joystick axis binding; an unknown control name leaves target SJ_NONE.
 */
#include "engine/input/KeyMapJoyAxis.h"

KeyMapJoyAxis::KeyMapJoyAxis(const int& mapAxis, const std::string& name, const unsigned char& device)
    : axis(mapAxis)
{
    type = KEY_MAP_JOY_AXIS;
    setSJMap(name);
    deviceID = device;
}

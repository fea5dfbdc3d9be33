/*
 * Builds a mouse axis binding; the axis is stored as given, out-of-range numbers included.
 */
#include "engine/input/KeyMapMouseAxis.h"

KeyMapMouseAxis::KeyMapMouseAxis(const unsigned char& mapAxis, const std::string& name, const unsigned char& device)
    : axis(mapAxis)
{
    type = KEY_MAP_MOUSE_AXIS;
    setSJMap(name);
    deviceID = device;
}

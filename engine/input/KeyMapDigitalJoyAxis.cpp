#include "engine/input/KeyMapDigitalJoyAxis.h"

KeyMapDigitalJoyAxis::KeyMapDigitalJoyAxis(const std::string& name, const int& mapAxis, const int& direction,
                                           const unsigned char& device)
    : axis(mapAxis), trigger(direction * 32767)
{
    type = KEY_MAP_DIGITAL_JOY_AXIS;
    setSJMap(name);
    deviceID = device;
}

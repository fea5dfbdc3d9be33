#include "engine/input/KeyMapDigitalJoyAxis.h"

#include <algorithm>
#include <climits>

namespace
{
// direction x 32767, in a wider type and clamped, so that an absurd
// direction from a control map cannot overflow; such a trigger is outside
// the range of axis values and never presses.
int triggerOf(const int& direction)
{
    const long long trigger = static_cast<long long>(direction) * 32767;
    return static_cast<int>(std::clamp<long long>(trigger, INT_MIN, INT_MAX));
}
} // namespace

KeyMapDigitalJoyAxis::KeyMapDigitalJoyAxis(const std::string& name, const int& mapAxis, const int& direction,
                                           const unsigned char& device)
    : axis(mapAxis), trigger(triggerOf(direction))
{
    type = KEY_MAP_DIGITAL_JOY_AXIS;
    setSJMap(name);
    deviceID = device;
}

bool KeyMapDigitalJoyAxis::isPressedBy(const int& value) const
{
    if (trigger > 0)
        return value >= trigger;
    if (trigger < 0)
        return value <= trigger;
    return value == 0;
}

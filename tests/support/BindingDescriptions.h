/*
 * Turns input bindings into short text lines built straight from their fields, so that tests can
 * compare whole lists of them as vectors of strings. The single-binding describe picks the subtype
 * by its type tag and names that subtype's own field, then appends the target and, when set, the
 * device. The list overload describes each pointer in order, one line each.
 */
#pragma once

#include "engine/input/KeyMapDigitalJoyAxis.h"
#include "engine/input/KeyMapHat.h"
#include "engine/input/KeyMapJoyAxis.h"
#include "engine/input/KeyMapJoyButton.h"
#include "engine/input/KeyMapKey.h"
#include "engine/input/KeyMapMouseAxis.h"
#include "engine/input/KeyMapMouseButton.h"

#include <string>
#include <vector>

// Bindings as short lines ("key 119 -> 0 dev 1"), so that whole lists of
// them compare as data, read from the fields and not through the code
// under test.
namespace BindingDescriptions
{
inline std::string describe(const KeyMap& binding)
{
    std::string text;
    // The type tag alone decides which static_cast is made; a tag outside these cases prints
    // "base" followed by the target.
    switch (binding.type)
    {
    case KEY_MAP_KEY: text = "key " + std::to_string(static_cast<const KeyMapKey&>(binding).key); break;
    case KEY_MAP_MOUSE_BUTTON:
        text = "mouse button " + std::to_string(static_cast<const KeyMapMouseButton&>(binding).button);
        break;
    case KEY_MAP_MOUSE_AXIS:
        text = "mouse axis " + std::to_string(static_cast<const KeyMapMouseAxis&>(binding).axis);
        break;
    case KEY_MAP_DIGITAL_JOY_AXIS:
    {
        const auto& axis = static_cast<const KeyMapDigitalJoyAxis&>(binding);
        // A digital axis also carries its trigger, which is written after "at".
        text = "digital axis " + std::to_string(axis.axis) + " at " + std::to_string(axis.trigger);
        break;
    }
    case KEY_MAP_JOY_AXIS: text = "joy axis " + std::to_string(static_cast<const KeyMapJoyAxis&>(binding).axis); break;
    case KEY_MAP_JOY_BUTTON:
        text = "joy button " + std::to_string(static_cast<const KeyMapJoyButton&>(binding).button);
        break;
    case KEY_MAP_HAT: text = "hat " + std::to_string(static_cast<const KeyMapHat&>(binding).direction); break;
    default: text = "base"; break;
    }
    text += " -> " + std::to_string(binding.target);
    // Device 0 is left out, so bindings on device 0 keep the shorter line, as in "key 119 -> 0".
    if (binding.deviceID != 0)
        text += " dev " + std::to_string(binding.deviceID);
    return text;
}

inline std::vector<std::string> describe(const std::vector<KeyMap*>& bindings)
{
    std::vector<std::string> lines;
    for (const KeyMap* binding : bindings)
        lines.push_back(describe(*binding));
    return lines;
}
} // namespace BindingDescriptions

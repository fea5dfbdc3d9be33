/*
 * Turns a list of bindings into control-map text. Each binding is worded as one command line
 * according to its kind. The lines are grouped into sections keyed by device word and device
 * number, in the order those pairs first appear, and the sections are framed by a header comment
 * line and END. text joins the output of lines with newlines, and nothing is kept between calls.
 */
#include "engine/input/ControlMapText.h"

#include "engine/input/KeyMapDigitalJoyAxis.h"
#include "engine/input/KeyMapHat.h"
#include "engine/input/KeyMapJoyAxis.h"
#include "engine/input/KeyMapJoyButton.h"
#include "engine/input/KeyMapKey.h"
#include "engine/input/KeyMapMouseAxis.h"
#include "engine/input/KeyMapMouseButton.h"

#include <utility>

namespace ControlMapText
{
namespace
{
// Full deflection, as DIGITAL_AXIS directions are multiplied into triggers.
const int FULL_DEFLECTION = 32767;

// KEY_MAP_BASE and any other type fall to JOYSTICK, but lineOf gives no line for them, so they
// never open a section.
const char* deviceOf(const KeyMap& binding)
{
    switch (binding.type)
    {
    case KEY_MAP_KEY: return "KEYBOARD";
    case KEY_MAP_MOUSE_BUTTON:
    case KEY_MAP_MOUSE_AXIS: return "MOUSE";
    default: return "JOYSTICK";
    }
}

// For example KEY, A and LEFT_CTRL give "KEY:A,LEFT_CTRL;".
std::string command(const std::string& keyword, const std::string& target, const std::string& arguments)
{
    return keyword + ":" + target + "," + arguments + ";";
}

// The binding's line in its device's section; "" when the text cannot
// say it.
std::string lineOf(const KeyMap& binding)
{
    const std::string target = KeyMap::nameOfControl(binding.target);
    // A binding whose target is SJ_NONE, as an unknown control name reads, or out of range has no
    // name, so it is left out rather than written with an empty target.
    if (target.empty())
        return std::string();
    switch (binding.type)
    {
    case KEY_MAP_KEY:
    {
        const std::string key = KeyMapKey::nameOfKey(static_cast<const KeyMapKey&>(binding).key);
        return key.empty() ? std::string() : command("KEY", target, key);
    }
    case KEY_MAP_MOUSE_BUTTON:
    {
        // Maps number the buttons from 0, SDL from 1 (0 is none).
        const int button = static_cast<const KeyMapMouseButton&>(binding).button;
        // Only SDL buttons 1 to 3 map back, so button 3 is written as 2, while 0, which
        // KeyMapMouseButton gives for map numbers past 2, writes nothing.
        return button >= 1 && button <= 3 ? command("BUTTON", target, std::to_string(button - 1)) : std::string();
    }
    case KEY_MAP_MOUSE_AXIS:
    {
        const int axis = static_cast<const KeyMapMouseAxis&>(binding).axis;
        // The axis is unsigned, so only 0 and 1 pass, and the UCHAR_MAX that KeyMapper gives for
        // out-of-range numbers is dropped.
        return axis <= 1 ? command("AXIS", target, std::to_string(axis)) : std::string();
    }
    case KEY_MAP_JOY_BUTTON:
        return command("BUTTON", target, std::to_string(static_cast<const KeyMapJoyButton&>(binding).button));
    case KEY_MAP_JOY_AXIS:
        return command("AXIS", target, std::to_string(static_cast<const KeyMapJoyAxis&>(binding).axis));
    case KEY_MAP_DIGITAL_JOY_AXIS:
    {
        const auto& axis = static_cast<const KeyMapDigitalJoyAxis&>(binding);
        // Only whole multiples are written, so a trigger of -32767 writes direction -1 and one of
        // 65534 writes 2, and any other trigger could not be read back to the same value and is
        // dropped.
        if (axis.trigger % FULL_DEFLECTION != 0)
            return std::string();
        return command("DIGITAL_AXIS", target,
                       std::to_string(axis.axis) + "," + std::to_string(axis.trigger / FULL_DEFLECTION));
    }
    case KEY_MAP_HAT:
    {
        const std::string direction = KeyMapHat::nameOfDirection(static_cast<const KeyMapHat&>(binding).direction);
        // A direction whose bits no name gives, such as 0 from an unknown name, writes nothing.
        return direction.empty() ? std::string() : command("HAT", target, direction);
    }
    default: return std::string();
    }
}

// One DEVICE block: the device word and number it is found by, and its lines in binding order.
struct Section
{
    std::string device;
    int number;
    std::vector<std::string> lines;
};
} // namespace

std::vector<std::string> lines(const std::vector<KeyMap*>& bindings)
{
    std::vector<Section> sections;
    for (const KeyMap* binding : bindings)
    {
        const std::string line = lineOf(*binding);
        if (line.empty())
            continue;
        const std::string device = deviceOf(*binding);
        const int number = binding->deviceID;
        auto section = sections.begin();
        // The linear search keeps sections in first-appearance order, and a device seen again
        // later adds to its first section, so one device's bindings come out together even when
        // other devices' lines fall between them.
        while (section != sections.end() && (section->device != device || section->number != number))
            ++section;
        // insert returns an iterator to the new section, which push_back would not.
        if (section == sections.end())
            section = sections.insert(sections.end(), Section{device, number, {}});
        section->lines.push_back(line);
    }
    // An empty list, or one with no writable binding, still gives the header and END:; with no
    // sections.
    std::vector<std::string> map = {";   Control map"};
    for (const Section& section : sections)
    {
        // deviceID is an unsigned char promoted to int here, so its number is written rather than
        // a character.
        map.push_back("DEVICE:" + section.device + "," + std::to_string(section.number) + ";");
        map.insert(map.end(), section.lines.begin(), section.lines.end());
        map.push_back("DEVICE_END:;");
    }
    map.push_back("END:;");
    return map;
}

std::string text(const std::vector<KeyMap*>& bindings)
{
    std::string written;
    // Every line, the last included, ends in a newline.
    for (const std::string& line : lines(bindings))
        written += line + "\n";
    return written;
}
} // namespace ControlMapText

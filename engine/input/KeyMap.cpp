/*
 * Maps control names to SJ_CONTROLS codes and back through one table whose order follows the enum,
 * so both lookups agree.
 */
#include "engine/input/KeyMap.h"

namespace
{
// Sized SJ_NONE so entry i names control i, and a control added to the enum needs its name at the
// same place here.
const char* const CONTROL_NAMES[SJ_NONE] = {
    "UP",          "DOWN",        "LEFT",         "RIGHT",        "UPLEFT",  "UPRIGHT",      "DOWNLEFT",
    "DOWNRIGHT",   "A",           "B",            "X",            "Y",       "L",            "R",
    "VOLUP",       "VOLDOWN",     "START",        "SELECT",       "CLICK",   "LID",          "LEFTSTICK_X",
    "LEFTSTICK_Y", "RIGHTSTICK_X", "RIGHTSTICK_Y", "MOUSE_X",     "MOUSE_Y", "MOUSE_LEFT",   "MOUSE_CENTRE",
    "MOUSE_RIGHT",
};
} // namespace

KeyMap::KeyMap() : type(KEY_MAP_BASE), target(SJ_NONE), deviceID(0) {}

KeyMap::~KeyMap() = default;

int KeyMap::controlFromName(const std::string& name)
{
    // The scan is linear and case-sensitive, so "up" gives SJ_NONE.
    for (int control = 0; control < SJ_NONE; ++control)
        if (name == CONTROL_NAMES[control])
            return control;
    return SJ_NONE;
}

std::string KeyMap::nameOfControl(const int& control)
{
    return control >= 0 && control < SJ_NONE ? CONTROL_NAMES[control] : "";
}

void KeyMap::setSJMap(const std::string& name)
{
    target = controlFromName(name);
}

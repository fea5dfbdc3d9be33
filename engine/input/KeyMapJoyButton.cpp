/*
 * Builds a joystick button binding, with the button number kept as given.
 */
#include "engine/input/KeyMapJoyButton.h"

KeyMapJoyButton::KeyMapJoyButton(const int& mapButton, const std::string& name, const unsigned char& device)
    : button(mapButton)
{
    type = KEY_MAP_JOY_BUTTON;
    setSJMap(name);
    deviceID = device;
}

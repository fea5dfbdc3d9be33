/*
 * Shifts map numbering to SDL's, so 0 (left) becomes 1, and numbers past 2, such as KeyMapper's
 * UCHAR_MAX, become 0, meaning no button.
 */
#include "engine/input/KeyMapMouseButton.h"

KeyMapMouseButton::KeyMapMouseButton(const unsigned char& mapButton, const std::string& name,
                                     const unsigned char& device)
    : button(mapButton <= 2 ? mapButton + 1 : 0)
{
    type = KEY_MAP_MOUSE_BUTTON;
    setSJMap(name);
    deviceID = device;
}

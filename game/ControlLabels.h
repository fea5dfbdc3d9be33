#pragma once

#include <string>

class SimpleJoy;

// How the screens name the pad's controls to the player: by the control,
// which is the pad's button, and by the key bound to it in the control
// map in use, as the Controls page shows keys.
namespace ControlLabels
{
// The key bound to the control, in capitals and short; "" for none.
std::string keyOf(SimpleJoy& pad, const int& control);
// "B (L ALT)": the control and its key; the control alone when it has no
// key, or when its key has the control's name ("UP").
std::string labelOf(SimpleJoy& pad, const int& control);
} // namespace ControlLabels

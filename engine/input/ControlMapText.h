#pragma once

#include <string>
#include <vector>

class KeyMap;

// Control maps written from bindings, in the text KeyMapper reads, so that
// a map changed while the program runs can be kept in a file.
namespace ControlMapText
{
// The bindings as a control map: one section for each device (keyboard,
// mouse or joystick, with its number) in the order the devices first
// appear, their bindings in their order, then END. Bindings the text
// cannot name, which never fire (a key without a name, no target), are
// left out. Read back, the lines give the same bindings.
std::vector<std::string> lines(const std::vector<KeyMap*>& bindings);
// The lines, each ending in a newline.
std::string text(const std::vector<KeyMap*>& bindings);
} // namespace ControlMapText

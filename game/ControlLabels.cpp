/*
 * Names pad controls for the screens, reading each control's bound key through a binding editor
 * and shortening it as the Controls page does.
 */
#include "game/ControlLabels.h"

#include "engine/input/BindingEditor.h"
#include "engine/input/KeyMap.h"
#include "game/ControlsPage.h"

namespace ControlLabels
{
std::string keyOf(SimpleJoy& pad, const int& control)
{
    const int key = BindingEditor(pad).keyOf(control);
    // A key code of 0 means no key is bound.
    return key == 0 ? std::string() : ControlsPage::shownKeyName(key);
}

std::string labelOf(SimpleJoy& pad, const int& control)
{
    const std::string name = KeyMap::nameOfControl(control);
    const std::string key = keyOf(pad, control);
    if (key.empty() || key == name)
        return name;
    return name + " (" + key + ")";
}
} // namespace ControlLabels

#include "engine/input/BindingEditor.h"

#include "engine/input/ControlMapText.h"
#include "engine/input/KeyMapJoyButton.h"
#include "engine/input/KeyMapKey.h"
#include "engine/input/SimpleJoy.h"
#include "engine/core/PlayerFiles.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <memory>

namespace
{
const int NO_KEY = 0;
const int NO_BUTTON = -1;

bool isPadControl(const int& control)
{
    const std::vector<int>& controls = BindingEditor::controls();
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// The key or button number of a binding of the kind.
int& codeOf(KeyMap& binding)
{
    if (binding.type == KEY_MAP_KEY)
        return static_cast<KeyMapKey&>(binding).key;
    return static_cast<KeyMapJoyButton&>(binding).button;
}

int codeOf(const KeyMap& binding)
{
    if (binding.type == KEY_MAP_KEY)
        return static_cast<const KeyMapKey&>(binding).key;
    return static_cast<const KeyMapJoyButton&>(binding).button;
}

// Keys go in a keyboard section, pad buttons in a joystick section.
bool sameSection(const KeyMap& binding, const int& kind)
{
    if (kind == KEY_MAP_KEY)
        return binding.type == KEY_MAP_KEY;
    return binding.type >= KEY_MAP_DIGITAL_JOY_AXIS && binding.type <= KEY_MAP_HAT;
}
} // namespace

BindingEditor::BindingEditor(SimpleJoy& joy) : pad(joy) {}

const std::vector<int>& BindingEditor::controls()
{
    static const std::vector<int> padControls = {SJ_UP, SJ_DOWN, SJ_LEFT, SJ_RIGHT, SJ_A,     SJ_B,
                                                 SJ_X,  SJ_Y,    SJ_L,    SJ_R,     SJ_START, SJ_SELECT};
    return padControls;
}

std::string BindingEditor::keyName(const int& key)
{
    return SDL_GetKeyName(static_cast<SDLKey>(key));
}

int BindingEditor::keyOf(const int& control) const
{
    return firstOf(KEY_MAP_KEY, control, NO_KEY);
}

int BindingEditor::buttonOf(const int& control) const
{
    return firstOf(KEY_MAP_JOY_BUTTON, control, NO_BUTTON);
}

bool BindingEditor::has(const int& kind, const int& control, const int& code) const
{
    return std::any_of(pad.mapper.maps.begin(), pad.mapper.maps.end(), [&](const KeyMap* binding) {
        return binding->type == kind && binding->target == control && codeOf(*binding) == code;
    });
}

int BindingEditor::firstOf(const int& kind, const int& control, const int& none) const
{
    for (const KeyMap* binding : pad.mapper.maps)
        if (binding->type == kind && binding->target == control && codeOf(*binding) != none)
            return codeOf(*binding);
    return none;
}

BindingEditor::Result BindingEditor::bindKey(const int& control, const int& key)
{
    const std::vector<int>& reserved = pad.reservedKeys;
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end())
        return RESERVED;
    if (KeyMapKey::nameOfKey(key).empty())
        return UNNAMED;
    return bind(KEY_MAP_KEY, control, key, NO_KEY);
}

BindingEditor::Result BindingEditor::bindButton(const int& control, const int& button)
{
    if (button < 0)
        return UNNAMED;
    return bind(KEY_MAP_JOY_BUTTON, control, button, NO_BUTTON);
}

// The old code goes to every control that had the new one; the control's
// first binding of the kind takes the new code in its place in the list,
// and its other ones of the kind go, so that it has exactly the one shown.
BindingEditor::Result BindingEditor::bind(const int& kind, const int& control, const int& code, const int& none)
{
    const int previous = firstOf(kind, control, none);
    if (previous == code)
        return UNCHANGED;
    if (previous == none && leavesUnbound(kind, code, none))
        return WOULD_LEAVE_UNBOUND;

    std::vector<KeyMap*>& maps = pad.mapper.maps;
    bool placed = false;
    for (std::size_t index = 0; index < maps.size();)
    {
        KeyMap& binding = *maps[index];
        const bool ofKind = binding.type == kind;
        if (ofKind && binding.target == control && !placed)
        {
            codeOf(binding) = code;
            placed = true;
        }
        else if (ofKind && binding.target == control)
        {
            removeBinding(index);
            continue;
        }
        else if (ofKind && codeOf(binding) == code)
        {
            // A control that has both keeps one of each.
            if (previous == none || has(kind, binding.target, previous))
            {
                removeBinding(index);
                continue;
            }
            codeOf(binding) = previous;
        }
        ++index;
    }
    if (!placed)
        insertBinding(kind, control, code);
    return BOUND;
}

// Whether taking the code from the controls that have it would leave one
// of the pad's controls with nothing of the kind.
bool BindingEditor::leavesUnbound(const int& kind, const int& code, const int& none) const
{
    for (const KeyMap* holder : pad.mapper.maps)
    {
        if (holder->type != kind || codeOf(*holder) != code || !isPadControl(holder->target))
            continue;
        const bool hasAnother = std::any_of(pad.mapper.maps.begin(), pad.mapper.maps.end(), [&](const KeyMap* other) {
            return other->type == kind && other->target == holder->target && codeOf(*other) != code &&
                   codeOf(*other) != none;
        });
        if (!hasAnother)
            return true;
    }
    return false;
}

// After the last binding of the section the kind belongs in, with its
// device number; at the end, device 0, when there is no such section.
void BindingEditor::insertBinding(const int& kind, const int& control, const int& code)
{
    std::vector<KeyMap*>& maps = pad.mapper.maps;
    const auto last =
        std::find_if(maps.rbegin(), maps.rend(), [&](const KeyMap* binding) { return sameSection(*binding, kind); });
    const bool sectionFound = last != maps.rend();
    const unsigned char device = sectionFound ? (*last)->deviceID : 0;
    const std::string target = KeyMap::nameOfControl(control);
    std::unique_ptr<KeyMap> binding;
    if (kind == KEY_MAP_KEY)
        binding = std::make_unique<KeyMapKey>(code, target, device);
    else
        binding = std::make_unique<KeyMapJoyButton>(code, target, device);
    maps.insert(sectionFound ? last.base() : maps.end(), binding.get());
    binding.release();
}

void BindingEditor::removeBinding(const std::size_t& index)
{
    std::vector<KeyMap*>& maps = pad.mapper.maps;
    delete maps[index];
    maps.erase(maps.begin() + static_cast<std::ptrdiff_t>(index));
}

void BindingEditor::restoreDefaults()
{
    pad.mapper.defaultMap();
}

int BindingEditor::save(const std::string& path) const
{
    return PlayerFiles::save("controls", path, ControlMapText::text(pad.mapper.maps), "they last until the game ends");
}

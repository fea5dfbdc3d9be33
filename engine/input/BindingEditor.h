#pragma once

#include <string>
#include <vector>

class KeyMap;
class SimpleJoy;

// The keys and pad buttons of the pad's controls as a page of controls
// shows and changes them: one key and one pad button a control. A key or
// button given to a control is taken from any control that had it, which
// gets the first control's old one in return, so that rebinding never
// leaves a control without a key, confirm and back included. Bindings of
// other kinds (mouse, sticks, hats) stay as they are.
class BindingEditor
{
public:
    enum Result
    {
        BOUND,
        // The control had it already.
        UNCHANGED,
        // A key the engine keeps for itself (the pad's reservedKeys).
        RESERVED,
        // A key control maps have no name for, which could not be saved.
        UNNAMED,
        // The control had none to give in return, and the control that
        // has it would be left with none.
        WOULD_LEAVE_UNBOUND
    };

    explicit BindingEditor(SimpleJoy& pad);

    // UP, DOWN, LEFT, RIGHT, A, B, X, Y, L, R, START, SELECT.
    static const std::vector<int>& controls();
    // SDL's name of a key, such as "left alt".
    static std::string keyName(const int& key);

    // The control's first key in the map; 0 when it has none.
    int keyOf(const int& control) const;
    // The control's first pad button; -1 when it has none.
    int buttonOf(const int& control) const;
    Result bindKey(const int& control, const int& key);
    Result bindButton(const int& control, const int& button);
    // The pad's default map: the default keys, and the pad when it has one.
    void restoreDefaults();
    // Writes the pad's bindings as the player's control map, whole or not
    // at all (PlayerFiles), saying on standard error when it cannot:
    // TARNIK_OK or TARNIK_UNABLE_TO_SAVE.
    int save(const std::string& path) const;

private:
    Result bind(const int& kind, const int& control, const int& code, const int& none);
    bool leavesUnbound(const int& kind, const int& code, const int& none) const;
    void insertBinding(const int& kind, const int& control, const int& code);
    void removeBinding(const std::size_t& index);
    int firstOf(const int& kind, const int& control, const int& none) const;
    bool has(const int& kind, const int& control, const int& code) const;

    SimpleJoy& pad; // the engine's; outlives the editor
};

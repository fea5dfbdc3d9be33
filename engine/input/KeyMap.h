#pragma once

#include <string>

// The controls of the game pad, by the names control maps use for them.
enum SJ_CONTROLS
{
    SJ_UP,
    SJ_DOWN,
    SJ_LEFT,
    SJ_RIGHT,
    SJ_UPLEFT,
    SJ_UPRIGHT,
    SJ_DOWNLEFT,
    SJ_DOWNRIGHT,
    SJ_A,
    SJ_B,
    SJ_X,
    SJ_Y,
    SJ_L,
    SJ_R,
    SJ_VOLUP,
    SJ_VOLDOWN,
    SJ_START,
    SJ_SELECT,
    SJ_CLICK,
    SJ_LID,
    SJ_LEFTSTICK_X,
    SJ_LEFTSTICK_Y,
    SJ_RIGHTSTICK_X,
    SJ_RIGHTSTICK_Y,
    SJ_MOUSE_X,
    SJ_MOUSE_Y,
    SJ_MOUSE_LEFT,
    SJ_MOUSE_CENTRE,
    SJ_MOUSE_RIGHT,
    SJ_NONE
};

// The kinds of binding, one per input device feature.
enum KEY_MAP_TYPES
{
    KEY_MAP_KEY,
    KEY_MAP_MOUSE_BUTTON,
    KEY_MAP_MOUSE_AXIS,
    KEY_MAP_DIGITAL_JOY_AXIS,
    KEY_MAP_JOY_AXIS,
    KEY_MAP_JOY_BUTTON,
    KEY_MAP_HAT,
    KEY_MAP_BASE = 10
};

// One binding of an input to a control of the game pad.
class KeyMap
{
public:
    KeyMap();
    virtual ~KeyMap();

    // The control named; SJ_NONE for any name that is not a control's.
    void setSJMap(const std::string& name);
    static int controlFromName(const std::string& name);
    // The name control maps use for a control; "" for SJ_NONE and codes
    // outside the list.
    static std::string nameOfControl(const int& control);

    int type;
    int target;
    // The device number from the control map; never compared with events.
    unsigned char deviceID;
};

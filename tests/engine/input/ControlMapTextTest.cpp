/*
 * Checks ControlMapText, which turns a list of KeyMap bindings into control-map text that
 * KeyMapper::loadControlMap can read. One test round-trips maps built from the defaults, shipped
 * map files and hand-written lines through a second mapper and compares describe output. The other
 * feeds hand-made bindings and checks the exact text, including which bindings are left out. text
 * returns one string; lines returns the same content as separate lines.
 */
#include "engine/input/ControlMapText.h"

#include "engine/input/KeyMapper.h"
#include "tests/support/BindingDescriptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;
using BindingDescriptions::describe;

// Line ends are stripped so the result can be passed to loadControlMap as a command list. A file
// that cannot be opened gives no lines, which the round-trip test treats as the default map.
Lines fileLines(const std::string& path)
{
    std::ifstream file(path);
    Lines lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Owns bindings made by hand.
struct Bindings
{
    // owned keeps each binding alive for the test. list holds the same pointers in insertion
    // order, the form that text and lines take.
    template <typename Binding, typename... Arguments>
    void add(Arguments&&... arguments)
    {
        owned.push_back(std::make_unique<Binding>(std::forward<Arguments>(arguments)...));
        list.push_back(owned.back().get());
    }
    std::vector<std::unique_ptr<KeyMap>> owned;
    std::vector<KeyMap*> list;
};
} // namespace

// A map written from bindings reads back as the same bindings, in order.
TEST(ControlMapText, MapsReadBackAsTheSameBindings)
{
    struct Case
    {
        const char* name;
        Lines map;
        bool joystickOpen;
    };
    const std::string maps = std::string(QUINTAVEL_SOURCE_DIR) + "/maps/";
    const Case cases[] = {
        {"the default keys", {}, false},
        {"the default keys and pad", {}, true},
        {"wasd.ctl", fileLines(maps + "wasd.ctl"), false},
        {"gamepad.ctl", fileLines(maps + "gamepad.ctl"), true},
        {"mouse, sticks and device numbers",
         {"DEVICE:MOUSE,0;", "BUTTON:A,0;", "BUTTON:B,2;", "AXIS:MOUSE_X,0;", "AXIS:LEFTSTICK_Y,1;", "DEVICE_END:;",
          "DEVICE:JOYSTICK,1;", "AXIS:RIGHTSTICK_X,3;", "BUTTON:START,9;", "HAT:UP,UPLEFT;",
          "DIGITAL_AXIS:DOWN,5,1;", "DEVICE_END:;", "DEVICE:KEYBOARD,2;", "KEY:X,COMMA;", "KEY:Y,\";",
          "KEY:SELECT,KP_ENTER;", "KEY:L,F15;", "DEVICE_END:;", "END:;"},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeyMapper original;
        original.joystickOpen = c.joystickOpen;
        // An empty map stands for the default map, built with or without pad bindings according to
        // joystickOpen.
        if (c.map.empty())
            original.defaultMap();
        else
            ASSERT_EQ(original.loadControlMap(c.map), 0);
        // This guards against a vacuous pass where two empty lists compare equal.
        ASSERT_FALSE(original.maps.empty());

        KeyMapper readBack;
        readBack.joystickOpen = c.joystickOpen;
        // Both mappers use the same joystickOpen, because a map whose bindings are all joystick
        // ones falls back to the default map when no joystick is open.
        EXPECT_EQ(readBack.loadControlMap(ControlMapText::lines(original.maps)), 0);
        EXPECT_EQ(readBack.problem, "");
        EXPECT_EQ(describe(readBack.maps), describe(original.maps));
    }
}

// One section a device in the order they first appear, bindings in
// their order; what no map line can say is left out.
TEST(ControlMapText, OneSectionADeviceAndNothingThatCannotFire)
{
    // The joystick button comes second, between keys, yet the expected text puts it in the
    // joystick section. That section follows the keyboard section because a key came first.
    Bindings bindings;
    bindings.add<KeyMapKey>('w', "UP", 0);
    bindings.add<KeyMapJoyButton>(1, "B", 0);
    bindings.add<KeyMapKey>(0, "DOWN", 0);      // a name that matched no key
    bindings.add<KeyMapKey>(160, "DOWN", 0);    // a key maps have no name for
    bindings.add<KeyMapKey>('s', "NOWHERE", 0); // no control
    bindings.add<KeyMapHat>("UP", "UP", 0);
    bindings.add<KeyMapMouseButton>(7, "A", 0); // a button maps cannot name
    bindings.add<KeyMapKey>(273, "UP", 0);
    bindings.add<KeyMapDigitalJoyAxis>("LEFT", 0, -1, 0);

    // Four bindings are missing from the text: key 0, key 160, the one with no control, and mouse
    // button 7. The mouse section is absent altogether because its only binding was dropped. The
    // digital axis is written with direction -1, recovered from its trigger.
    EXPECT_EQ(ControlMapText::text(bindings.list), ";   Control map\n"
                                                   "DEVICE:KEYBOARD,0;\n"
                                                   "KEY:UP,w;\n"
                                                   "KEY:UP,UP;\n"
                                                   "DEVICE_END:;\n"
                                                   "DEVICE:JOYSTICK,0;\n"
                                                   "BUTTON:B,1;\n"
                                                   "HAT:UP,UP;\n"
                                                   "DIGITAL_AXIS:LEFT,0,-1;\n"
                                                   "DEVICE_END:;\n"
                                                   "END:;\n");
    // An empty list still gives the header comment and END.
    EXPECT_EQ(ControlMapText::lines({}), (Lines{";   Control map", "END:;"}));
}

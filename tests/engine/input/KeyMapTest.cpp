/*
 * Checks each binding kind on its own against SDL's constants. It covers key names through
 * KeyMapKey::setKey, control names through KeyMap::setSJMap, hat direction names, map mouse
 * numbers, and the trigger KeyMapDigitalJoyAxis derives from a direction together with when that
 * trigger counts as pressed. Every test constructs bindings directly, with no mapper or SDL state,
 * and compares one field. Names and numbers outside the accepted sets are checked to give the
 * inert value: 0 for keys, hats and mouse buttons, SJ_NONE for controls.
 */
#include "engine/input/KeyMap.h"
#include "engine/input/KeyMapDigitalJoyAxis.h"
#include "engine/input/KeyMapHat.h"
#include "engine/input/KeyMapKey.h"
#include "engine/input/KeyMapMouseButton.h"

#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace
{
struct NamedKey
{
    const char* name;
    int key;
};

// Every key name other than digits and letters, against SDL's own codes.
const NamedKey KEY_NAMES[] = {
    {"!", SDLK_EXCLAIM},
    {"\"", SDLK_QUOTEDBL},
    {"#", SDLK_HASH},
    {"$", SDLK_DOLLAR},
    {"&", SDLK_AMPERSAND},
    {"'", SDLK_QUOTE},
    {"(", SDLK_LEFTPAREN},
    {")", SDLK_RIGHTPAREN},
    {"*", SDLK_ASTERISK},
    {"+", SDLK_PLUS},
    {"-", SDLK_MINUS},
    {".", SDLK_PERIOD},
    {"/", SDLK_SLASH},
    {"<", SDLK_LESS},
    {"=", SDLK_EQUALS},
    {">", SDLK_GREATER},
    {"?", SDLK_QUESTION},
    {"@", SDLK_AT},
    {"[", SDLK_LEFTBRACKET},
    {"\\", SDLK_BACKSLASH},
    {"]", SDLK_RIGHTBRACKET},
    {"^", SDLK_CARET},
    {"_", SDLK_UNDERSCORE},
    {"`", SDLK_BACKQUOTE},
    {"COMMA", SDLK_COMMA},
    {"COLON", SDLK_COLON},
    {"SEMICOLON", SDLK_SEMICOLON},
    {"BACKSPACE", SDLK_BACKSPACE},
    {"TAB", SDLK_TAB},
    {"CLEAR", SDLK_CLEAR},
    {"RETURN", SDLK_RETURN},
    {"PAUSE", SDLK_PAUSE},
    {"ESCAPE", SDLK_ESCAPE},
    {"SPACE", SDLK_SPACE},
    {"DELETE", SDLK_DELETE},
    {"KP_0", SDLK_KP0},
    {"KP_1", SDLK_KP1},
    {"KP_2", SDLK_KP2},
    {"KP_3", SDLK_KP3},
    {"KP_4", SDLK_KP4},
    {"KP_5", SDLK_KP5},
    {"KP_6", SDLK_KP6},
    {"KP_7", SDLK_KP7},
    {"KP_8", SDLK_KP8},
    {"KP_9", SDLK_KP9},
    {"KP_.", SDLK_KP_PERIOD},
    {"KP_/", SDLK_KP_DIVIDE},
    {"KP_*", SDLK_KP_MULTIPLY},
    {"KP_-", SDLK_KP_MINUS},
    {"KP_+", SDLK_KP_PLUS},
    {"KP_ENTER", SDLK_KP_ENTER},
    {"KP_=", SDLK_KP_EQUALS},
    {"UP", SDLK_UP},
    {"DOWN", SDLK_DOWN},
    {"RIGHT", SDLK_RIGHT},
    {"LEFT", SDLK_LEFT},
    {"INSERT", SDLK_INSERT},
    {"HOME", SDLK_HOME},
    {"END", SDLK_END},
    {"PAGEUP", SDLK_PAGEUP},
    {"PAGEDOWN", SDLK_PAGEDOWN},
    {"F1", SDLK_F1},
    {"F2", SDLK_F2},
    {"F3", SDLK_F3},
    {"F4", SDLK_F4},
    {"F5", SDLK_F5},
    {"F6", SDLK_F6},
    {"F7", SDLK_F7},
    {"F8", SDLK_F8},
    {"F9", SDLK_F9},
    {"F10", SDLK_F10},
    {"F11", SDLK_F11},
    {"F12", SDLK_F12},
    {"F13", SDLK_F13},
    {"F14", SDLK_F14},
    {"F15", SDLK_F15},
    {"NUMLOCK", SDLK_NUMLOCK},
    {"CAPS", SDLK_CAPSLOCK},
    {"SCROLL_LOCK", SDLK_SCROLLOCK},
    {"RIGHT_SHIFT", SDLK_RSHIFT},
    {"LEFT_SHIFT", SDLK_LSHIFT},
    {"RIGHT_CTRL", SDLK_RCTRL},
    {"LEFT_CTRL", SDLK_LCTRL},
    {"RIGHT_ALT", SDLK_RALT},
    {"LEFT_ALT", SDLK_LALT},
    {"RIGHT_META", SDLK_RMETA},
    {"LEFT_META", SDLK_LMETA},
    {"MODE", SDLK_MODE},
    {"COMPOSE", SDLK_COMPOSE},
    {"HELP", SDLK_HELP},
    {"PRINT", SDLK_PRINT},
    {"SYSTEM_REQUEST", SDLK_SYSREQ},
    {"BREAK", SDLK_BREAK},
    {"MENU", SDLK_MENU},
    {"POWER", SDLK_POWER},
    {"EURO", SDLK_EURO},
    {"UNDO", SDLK_UNDO},
};

// A fresh KeyMapKey has key 0 and unknown names leave 0, so the result is 0 exactly when setKey
// rejects the name.
int keyOf(const std::string& name)
{
    KeyMapKey binding;
    binding.setKey(name);
    return binding.key;
}
} // namespace

TEST(KeyMapKeyTest, EveryKeyNameGivesSdlsKeyCode)
{
    // The set counts distinct names: 97 table entries, 10 digits and 26 letters in both cases make
    // 159. A name repeated in the table would show up as a smaller count.
    std::set<std::string> names;
    for (const NamedKey& named : KEY_NAMES)
    {
        EXPECT_EQ(keyOf(named.name), named.key) << named.name;
        names.insert(named.name);
    }
    // SDL's digit codes run consecutively from SDLK_0 and its lowercase letters from SDLK_a, so
    // each expected code is reached by offset.
    for (char digit = '0'; digit <= '9'; ++digit)
    {
        EXPECT_EQ(keyOf(std::string(1, digit)), SDLK_0 + (digit - '0')) << digit;
        names.insert(std::string(1, digit));
    }
    for (char letter = 'a'; letter <= 'z'; ++letter)
    {
        // A capital gives the lowercase code, so 'Z' and 'z' bind the same key.
        const char capital = static_cast<char>(letter - 'a' + 'A');
        EXPECT_EQ(keyOf(std::string(1, letter)), SDLK_a + (letter - 'a')) << letter;
        EXPECT_EQ(keyOf(std::string(1, capital)), SDLK_a + (letter - 'a')) << capital;
        names.insert(std::string(1, letter));
        names.insert(std::string(1, capital));
    }
    EXPECT_EQ(names.size(), 159u);
}

TEST(KeyMapKeyTest, OtherNamesGiveKeyZero)
{
    // Word names are exact and case sensitive, so "Up", "f1" and "return" fail. Padded names, ","
    // (which maps spell COMMA), two letters and F16, beyond the table, all give 0 as well.
    for (const char* name : {"ENTER", "return", "Up", "f1", "KP0", "", " a", "a ", "%", ",", ":", ";", "aa",
                                    "F16", "NULL"})
        EXPECT_EQ(keyOf(name), 0) << name;
    EXPECT_EQ(keyOf(std::string(1, '\0')), 0);
    // A lone NUL and a 5000-character name are rejected like any other unknown name.
    EXPECT_EQ(keyOf(std::string(5000, 'A')), 0);
}

TEST(KeyMapTest, TargetNamesAreExactAndCaseSensitive)
{
    // Each name's position in this array is its control number; for example, names[8] is "A",
    // which is why the mapper tests read "key 122 -> 8" as z bound to A. With 29 names, SJ_NONE is
    // 29, the target every unknown name gets.
    const char* const names[] = {
        "UP",           "DOWN",         "LEFT",    "RIGHT",   "UPLEFT",     "UPRIGHT",      "DOWNLEFT",     "DOWNRIGHT",
        "A",            "B",            "X",       "Y",       "L",          "R",            "VOLUP",        "VOLDOWN",
        "START",        "SELECT",       "CLICK",   "LID",     "LEFTSTICK_X", "LEFTSTICK_Y", "RIGHTSTICK_X", "RIGHTSTICK_Y",
        "MOUSE_X",      "MOUSE_Y",      "MOUSE_LEFT", "MOUSE_CENTRE", "MOUSE_RIGHT",
    };
    KeyMap binding;
    // A binding made without a control name targets SJ_NONE.
    EXPECT_EQ(binding.target, SJ_NONE);
    for (int control = 0; control < SJ_NONE; ++control)
    {
        binding.setSJMap(names[control]);
        EXPECT_EQ(binding.target, control) << names[control];
    }
    // The same binding is reused, so these checks also show that a rejected name resets the target
    // to SJ_NONE instead of keeping MOUSE_RIGHT from the loop above.
    for (const char* other : {"up", "Start", "", "NONE", "START ", "MOUSE_CENTER"})
    {
        binding.setSJMap(other);
        EXPECT_EQ(binding.target, SJ_NONE) << other;
    }
}

TEST(KeyMapHatTest, DirectionNamesGiveSdlsHatBits)
{
    // Single directions give SDL's hat bits and diagonals their sums; UPLEFT, for instance, is 1 +
    // 8 = 9. Any other name, including lowercase, CENTRE and the reversed LEFTUP, gives 0, which
    // the mapper counts as a binding that cannot fire.
    const std::pair<const char*, unsigned char> directions[] = {
        {"UP", 1}, {"RIGHT", 2}, {"DOWN", 4}, {"LEFT", 8}, {"UPRIGHT", 3}, {"DOWNRIGHT", 6}, {"DOWNLEFT", 12}, {"UPLEFT", 9},
        {"up", 0}, {"CENTRE", 0}, {"", 0}, {"LEFTUP", 0},
    };
    for (const auto& [name, mask] : directions)
        EXPECT_EQ(KeyMapHat(name, "A", 0).direction, mask) << name;
}

TEST(KeyMapMouseButtonTest, MapNumbersBecomeSdlButtons)
{
    // Map numbers 0, 1 and 2 become SDL buttons 1, 2 and 3. Every other number becomes 0, which
    // names no button.
    const std::pair<unsigned char, int> buttons[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {255, 0}};
    for (const auto& [number, sdlButton] : buttons)
        EXPECT_EQ(KeyMapMouseButton(number, "A", 0).button, sdlButton) << int(number);
}

TEST(KeyMapDigitalJoyAxisTest, TriggerIsTheDirectionTimesFullDeflection)
{
    // The trigger is the direction times 32767, clamped to the int range, so 2 gives 65534. 70000
    // times 32767 exceeds INT_MAX, so it saturates instead of wrapping, and INT_MAX and INT_MIN
    // themselves saturate the same way.
    const std::pair<int, int> triggers[] = {
        {1, 32767}, {-1, -32767}, {0, 0}, {2, 65534}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {70000, INT_MAX},
    };
    for (const auto& [direction, trigger] : triggers)
        EXPECT_EQ(KeyMapDigitalJoyAxis("LEFT", 0, direction, 0).trigger, trigger) << direction;
}

TEST(KeyMapDigitalJoyAxisTest, PressedAtTheTriggerOrBeyondIt)
{
    // These three bindings on axis 0 have directions -1, 1 and 0, giving triggers -32767, 32767
    // and 0.
    const KeyMapDigitalJoyAxis left("LEFT", 0, -1, 0);
    const KeyMapDigitalJoyAxis right("RIGHT", 0, 1, 0);
    const KeyMapDigitalJoyAxis centre("UP", 0, 0, 0);
    // A negative trigger is pressed at or below it and a positive one at or above it, so -32768
    // still presses left. A zero trigger is pressed only at exactly 0.
    const struct
    {
        int value;
        bool leftPressed;
        bool rightPressed;
        bool centrePressed;
    } cases[] = {
        {-32768, true, false, false}, {-32767, true, false, false}, {-32766, false, false, false},
        {-1, false, false, false},    {0, false, false, true},      {1, false, false, false},
        {32766, false, false, false}, {32767, false, true, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(left.isPressedBy(c.value), c.leftPressed) << c.value;
        EXPECT_EQ(right.isPressedBy(c.value), c.rightPressed) << c.value;
        EXPECT_EQ(centre.isPressedBy(c.value), c.centrePressed) << c.value;
    }
    // Direction -2 gives trigger -65534, below the least axis value -32768, so no axis event can
    // ever press it.
    const KeyMapDigitalJoyAxis beyond("LEFT", 0, -2, 0);
    EXPECT_FALSE(beyond.isPressedBy(-32768)) << "a trigger past full deflection is never reached";
}

TEST(KeyMapTest, KindsCarryTheirTypeTargetAndDevice)
{
    // The constructor takes the direction name, the control name and the device number, in that
    // order.
    const KeyMapHat hat("UP", "START", 7);
    EXPECT_EQ(hat.type, KEY_MAP_HAT);
    EXPECT_EQ(hat.target, SJ_START);
    EXPECT_EQ(hat.deviceID, 7);
    // A default KeyMapKey binds key 0 to no control.
    const KeyMapKey key;
    EXPECT_EQ(key.type, KEY_MAP_KEY);
    EXPECT_EQ(key.key, 0);
    EXPECT_EQ(key.target, SJ_NONE);
    EXPECT_EQ(KeyMap().type, KEY_MAP_BASE);
}

/*
 * Converts control-map key names to SDL key codes and back. Single digits and letters map to their
 * own character codes, with capitals folded to lower case, and every other key goes through a
 * table of names. A name that matches nothing gives code 0, and a code with no name gives "",
 * which ControlMapText uses to leave the binding out.
 */
#include "engine/input/KeyMapKey.h"

#include <cstring>

namespace
{
struct KeyName
{
    const char* name;
    int code;
};

// Names of keys other than digits and letters, with their SDL key codes.
// COMMA, COLON and SEMICOLON are words because those characters are
// syntax in a control map.
const KeyName KEY_NAMES[] = {
    {"!", 33},         {"\"", 34},          {"#", 35},          {"$", 36},          {"&", 38},
    {"'", 39},         {"(", 40},           {")", 41},          {"*", 42},          {"+", 43},
    {"-", 45},         {".", 46},           {"/", 47},          {"<", 60},          {"=", 61},
    {">", 62},         {"?", 63},           {"@", 64},          {"[", 91},          {"\\", 92},
    {"]", 93},         {"^", 94},           {"_", 95},          {"`", 96},          {"COMMA", 44},
    {"COLON", 58},     {"SEMICOLON", 59},   {"BACKSPACE", 8},   {"TAB", 9},         {"CLEAR", 12},
    {"RETURN", 13},    {"PAUSE", 19},       {"ESCAPE", 27},     {"SPACE", 32},      {"DELETE", 127},
    {"KP_0", 256},     {"KP_1", 257},       {"KP_2", 258},      {"KP_3", 259},      {"KP_4", 260},
    {"KP_5", 261},     {"KP_6", 262},       {"KP_7", 263},      {"KP_8", 264},      {"KP_9", 265},
    {"KP_.", 266},     {"KP_/", 267},       {"KP_*", 268},      {"KP_-", 269},      {"KP_+", 270},
    {"KP_ENTER", 271}, {"KP_=", 272},       {"UP", 273},        {"DOWN", 274},      {"RIGHT", 275},
    {"LEFT", 276},     {"INSERT", 277},     {"HOME", 278},      {"END", 279},       {"PAGEUP", 280},
    {"PAGEDOWN", 281}, {"F1", 282},         {"F2", 283},        {"F3", 284},        {"F4", 285},
    {"F5", 286},       {"F6", 287},         {"F7", 288},        {"F8", 289},        {"F9", 290},
    {"F10", 291},      {"F11", 292},        {"F12", 293},       {"F13", 294},       {"F14", 295},
    {"F15", 296},      {"NUMLOCK", 300},    {"CAPS", 301},      {"SCROLL_LOCK", 302}, {"RIGHT_SHIFT", 303},
    {"LEFT_SHIFT", 304}, {"RIGHT_CTRL", 305}, {"LEFT_CTRL", 306}, {"RIGHT_ALT", 307}, {"LEFT_ALT", 308},
    {"RIGHT_META", 309}, {"LEFT_META", 310}, {"MODE", 313},     {"COMPOSE", 314},   {"HELP", 315},
    {"PRINT", 316},    {"SYSTEM_REQUEST", 317}, {"BREAK", 318}, {"MENU", 319},      {"POWER", 320},
    {"EURO", 321},     {"UNDO", 322},
};
} // namespace

// Leaves key 0 and target SJ_NONE until setKey and setSJMap are called, as KeyMapper does.
KeyMapKey::KeyMapKey() : key(0)
{
    type = KEY_MAP_KEY;
}

KeyMapKey::KeyMapKey(const int& keyCode, const std::string& name, const unsigned char& device) : key(keyCode)
{
    type = KEY_MAP_KEY;
    setSJMap(name);
    deviceID = device;
}

void KeyMapKey::setKey(const std::string& name)
{
    key = keyFromName(name);
}

int KeyMapKey::keyFromName(const std::string& name)
{
    if (name.size() == 1)
    {
        const char c = name[0];
        if (c >= '0' && c <= '9')
            return c;
        if (c >= 'a' && c <= 'z')
            return c;
        // 'A' gives 'a' (97), so "A" and "a" read as the same key, and nameOfKey writes it back as
        // "a".
        if (c >= 'A' && c <= 'Z')
            return c - 'A' + 'a';
    }
    // One-character names that are neither digits nor letters also reach this scan, such as "!"
    // giving 33; the scan is linear and case-sensitive, so "escape" gives 0.
    for (const KeyName& entry : KEY_NAMES)
        if (name == entry.name)
            return entry.code;
    return 0;
}

std::string KeyMapKey::nameOfKey(const int& key)
{
    // Digits and lower-case letters are their own names, but an upper-case code such as 65 is not,
    // and it falls to the table, which has no entry for it.
    if ((key >= '0' && key <= '9') || (key >= 'a' && key <= 'z'))
        return std::string(1, static_cast<char>(key));
    for (const KeyName& entry : KEY_NAMES)
        if (entry.code == key)
            return entry.name;
    return std::string();
}

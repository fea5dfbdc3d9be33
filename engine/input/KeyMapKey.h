#pragma once

#include "engine/input/KeyMap.h"

#include <string>

// A keyboard key bound to a control.
class KeyMapKey : public KeyMap
{
public:
    KeyMapKey();
    KeyMapKey(const int& key, const std::string& target, const unsigned char& device);

    // The SDL key code of a key name; 0 for names that match no key.
    void setKey(const std::string& name);
    static int keyFromName(const std::string& name);
    // The name a control map gives the key: the lower-case letter for a
    // letter key; "" for a key that has no name there.
    static std::string nameOfKey(const int& key);

    int key;
};

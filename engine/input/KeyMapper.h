#pragma once

#include <string>
#include <vector>

class KeyMap;

// Builds and owns the list of bindings that the game pad applies to events.
class KeyMapper
{
public:
    KeyMapper();
    ~KeyMapper();
    KeyMapper(const KeyMapper&) = delete;
    KeyMapper& operator=(const KeyMapper&) = delete;

    // 0 when a map was built from the file.
    int loadControlMap(const std::string& fileName);
    // Replaces the bindings with the built-in keyboard map.
    void defaultMap();
    void clearMaps();

    std::vector<KeyMap*> maps; // owned
};

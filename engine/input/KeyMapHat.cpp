/*
 * Looks up direction names and SDL hat bit masks both ways through one table; each diagonal is the
 * OR of two sides, for example UPRIGHT 3 = 1 | 2.
 */
#include "engine/input/KeyMapHat.h"

namespace
{
struct HatName
{
    const char* name;
    unsigned char mask;
};
const HatName HAT_NAMES[] = {
    {"UP", 1},        {"RIGHT", 2},    {"DOWN", 4},      {"LEFT", 8},
    {"UPRIGHT", 3},   {"DOWNRIGHT", 6}, {"DOWNLEFT", 12}, {"UPLEFT", 9},
};
} // namespace

KeyMapHat::KeyMapHat(const std::string& directionName, const std::string& name, const unsigned char& device)
    : direction(directionFromName(directionName))
{
    type = KEY_MAP_HAT;
    setSJMap(name);
    deviceID = device;
}

unsigned char KeyMapHat::directionFromName(const std::string& name)
{
    for (const HatName& hat : HAT_NAMES)
        if (name == hat.name)
            return hat.mask;
    // 0 is in no entry, so an unknown name's direction also has no name in nameOfDirection.
    return 0;
}

std::string KeyMapHat::nameOfDirection(const unsigned char& direction)
{
    for (const HatName& hat : HAT_NAMES)
        if (direction == hat.mask)
            return hat.name;
    return std::string();
}

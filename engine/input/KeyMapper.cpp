#include "engine/input/KeyMapper.h"

#include "engine/core/ErrorHandler.h"
#include "engine/input/KeyMapKey.h"

#include <SDL/SDL_keysym.h>

KeyMapper::KeyMapper() = default;

KeyMapper::~KeyMapper()
{
    clearMaps();
}

void KeyMapper::clearMaps()
{
    while (!maps.empty())
    {
        delete maps.back();
        maps.pop_back();
    }
}

int KeyMapper::loadControlMap(const std::string&)
{
    return TARNIK_FUNCTION_IS_STUB;
}

void KeyMapper::defaultMap()
{
    struct Binding
    {
        int key;
        const char* target;
    };
    static const Binding DEFAULT_BINDINGS[] = {
        {SDLK_UP, "UP"},       {SDLK_DOWN, "DOWN"},      {SDLK_LEFT, "LEFT"},      {SDLK_RIGHT, "RIGHT"},
        {SDLK_LCTRL, "A"},     {SDLK_LALT, "B"},         {SDLK_SPACE, "X"},        {SDLK_LSHIFT, "Y"},
        {SDLK_TAB, "L"},       {SDLK_BACKSPACE, "R"},    {SDLK_RETURN, "START"},   {SDLK_ESCAPE, "SELECT"},
    };
    clearMaps();
    for (const Binding& binding : DEFAULT_BINDINGS)
        maps.push_back(new KeyMapKey(binding.key, binding.target, 0));
}

#include "engine/input/SimpleJoy.h"

#include "engine/input/KeyMapDigitalJoyAxis.h"
#include "engine/input/KeyMapHat.h"
#include "engine/input/KeyMapJoyAxis.h"
#include "engine/input/KeyMapJoyButton.h"
#include "engine/input/KeyMapMouseAxis.h"
#include "engine/input/KeyMapMouseButton.h"
#include "engine/util/StringUtility.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <climits>
#include <iostream>

namespace
{
// Truncated toward zero and held inside int: a pointer pushed by an axis
// for a long time, or a large analogScale, must not overflow.
int truncateToInt(const float& value)
{
    return static_cast<int>(std::clamp(static_cast<double>(value), static_cast<double>(INT_MIN),
                                       static_cast<double>(INT_MAX)));
}
} // namespace

SimpleJoy::SimpleJoy()
    : START(0), SELECT(0), UP(0), DOWN(0), LEFT(0), RIGHT(0), A(0), B(0), X(0), Y(0), L(0), R(0), quit(0),
      analogScale(1.0f), LEFTSTICK_X(0), LEFTSTICK_Y(0), RIGHTSTICK_X(0), RIGHTSTICK_Y(0), MOUSE_X(0), MOUSE_Y(0),
      previousMouseX(0), previousMouseY(0), MOUSE_LEFT(0), MOUSE_RIGHT(0), mapLoaded(false), joystick(nullptr),
      event()
{
    SDL_JoystickEventState(SDL_ENABLE);
    if (SDL_NumJoysticks() > 0)
        joystick = SDL_JoystickOpen(0);
    resetKeys();
}

SimpleJoy::~SimpleJoy()
{
    if (joystick)
        SDL_JoystickClose(joystick);
}

void SimpleJoy::update()
{
    if (!mapLoaded)
    {
        mapper.defaultMap();
        mapLoaded = true;
    }
    keyEvents.clear();
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
            quit = quit == 0 ? 1 : 2;
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        {
            tKey keyEvent;
            keyEvent.key.key = event.key.keysym.sym;
            keyEvent.pressed = event.type == SDL_KEYDOWN ? 1 : 0;
            keyEvents.push_back(keyEvent);
        }
        for (auto binding = mapper.maps.rbegin(); binding != mapper.maps.rend(); ++binding)
            applyBinding(**binding);
    }
}

void SimpleJoy::applyBinding(const KeyMap& binding)
{
    switch (binding.type)
    {
    case KEY_MAP_KEY:
    {
        const auto& keyBinding = static_cast<const KeyMapKey&>(binding);
        // Key 0 is a name that matched no key. SDL reports keys it cannot
        // name as 0 too, and those must not press such a binding.
        if (keyBinding.key != 0 && (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
            event.key.keysym.sym == keyBinding.key)
            event.type == SDL_KEYDOWN ? press(binding.target) : release(binding.target);
        break;
    }
    case KEY_MAP_MOUSE_BUTTON:
    {
        const auto& buttonBinding = static_cast<const KeyMapMouseButton&>(binding);
        if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
            event.button.button == buttonBinding.button)
            event.type == SDL_MOUSEBUTTONDOWN ? press(binding.target) : release(binding.target);
        break;
    }
    case KEY_MAP_MOUSE_AXIS:
    {
        if (event.type != SDL_MOUSEMOTION)
            break;
        const auto& axisBinding = static_cast<const KeyMapMouseAxis&>(binding);
        const int relative = axisBinding.axis == 0 ? event.motion.xrel : event.motion.yrel;
        if (relative == 0)
            break;
        if (int* stick = valueOf(binding.target))
            *stick = relative;
        else
            setPointer(binding.target, axisBinding.axis == 0 ? event.motion.x : event.motion.y);
        break;
    }
    case KEY_MAP_DIGITAL_JOY_AXIS:
    {
        const auto& axisBinding = static_cast<const KeyMapDigitalJoyAxis&>(binding);
        if (event.type == SDL_JOYAXISMOTION && event.jaxis.axis == axisBinding.axis)
            event.jaxis.value == axisBinding.trigger ? press(binding.target) : release(binding.target);
        break;
    }
    case KEY_MAP_JOY_AXIS:
    {
        const auto& axisBinding = static_cast<const KeyMapJoyAxis&>(binding);
        if (event.type != SDL_JOYAXISMOTION || event.jaxis.axis != axisBinding.axis)
            break;
        const float value = static_cast<float>(event.jaxis.value) * analogScale;
        if (int* stick = valueOf(binding.target))
            *stick = truncateToInt(value);
        else if (binding.target == SJ_MOUSE_X)
            setPointer(binding.target, truncateToInt(value + static_cast<float>(MOUSE_X)));
        else if (binding.target == SJ_MOUSE_Y)
            setPointer(binding.target, truncateToInt(value + static_cast<float>(MOUSE_Y)));
        break;
    }
    case KEY_MAP_JOY_BUTTON:
    {
        const auto& buttonBinding = static_cast<const KeyMapJoyButton&>(binding);
        if ((event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) &&
            event.jbutton.button == buttonBinding.button)
            event.type == SDL_JOYBUTTONDOWN ? press(binding.target) : release(binding.target);
        break;
    }
    case KEY_MAP_HAT:
    {
        const auto& hatBinding = static_cast<const KeyMapHat&>(binding);
        if (event.type == SDL_JOYHATMOTION)
            (event.jhat.value & hatBinding.direction) ? press(binding.target) : release(binding.target);
        break;
    }
    default:
        break;
    }
}

int* SimpleJoy::statusOf(const int& control)
{
    switch (control)
    {
    case SJ_UP: return &UP;
    case SJ_DOWN: return &DOWN;
    case SJ_LEFT: return &LEFT;
    case SJ_RIGHT: return &RIGHT;
    case SJ_A: return &A;
    case SJ_B: return &B;
    case SJ_X: return &X;
    case SJ_Y: return &Y;
    case SJ_L: return &L;
    case SJ_R: return &R;
    case SJ_START: return &START;
    case SJ_SELECT: return &SELECT;
    case SJ_MOUSE_LEFT: return &MOUSE_LEFT;
    case SJ_MOUSE_RIGHT: return &MOUSE_RIGHT;
    default: return nullptr;
    }
}

int* SimpleJoy::valueOf(const int& control)
{
    switch (control)
    {
    case SJ_LEFTSTICK_X: return &LEFTSTICK_X;
    case SJ_LEFTSTICK_Y: return &LEFTSTICK_Y;
    case SJ_RIGHTSTICK_X: return &RIGHTSTICK_X;
    case SJ_RIGHTSTICK_Y: return &RIGHTSTICK_Y;
    default: return nullptr;
    }
}

void SimpleJoy::press(const int& control)
{
    if (int* status = statusOf(control))
        *status = *status == 0 ? 1 : 2;
}

void SimpleJoy::release(const int& control)
{
    if (int* status = statusOf(control))
        *status = 0;
}

void SimpleJoy::setPointer(const int& control, const int& value)
{
    if (control == SJ_MOUSE_X)
    {
        previousMouseX = MOUSE_X;
        MOUSE_X = value;
    }
    else if (control == SJ_MOUSE_Y)
    {
        previousMouseY = MOUSE_Y;
        MOUSE_Y = value;
    }
}

void SimpleJoy::clearEventQueue()
{
    SDL_Event discarded;
    while (SDL_PollEvent(&discarded))
    {
    }
}

void SimpleJoy::resetKeys()
{
    clearEventQueue();
    START = SELECT = 0;
    UP = DOWN = LEFT = RIGHT = 0;
    A = B = X = Y = L = R = 0;
    LEFTSTICK_X = LEFTSTICK_Y = RIGHTSTICK_X = RIGHTSTICK_Y = 0;
    MOUSE_X = MOUSE_Y = 0;
    MOUSE_LEFT = MOUSE_RIGHT = 0;
    keyEvents.clear();
}

void SimpleJoy::resetA() { clearEventQueue(); A = 0; }
void SimpleJoy::resetB() { clearEventQueue(); B = 0; }
void SimpleJoy::resetX() { clearEventQueue(); X = 0; }
void SimpleJoy::resetY() { clearEventQueue(); Y = 0; }
void SimpleJoy::resetL() { clearEventQueue(); L = 0; }
void SimpleJoy::resetR() { clearEventQueue(); R = 0; }

void SimpleJoy::resetDpad()
{
    clearEventQueue();
    UP = DOWN = LEFT = RIGHT = 0;
}

std::string SimpleJoy::getLastLetter() const
{
    for (auto keyEvent = keyEvents.rbegin(); keyEvent != keyEvents.rend(); ++keyEvent)
    {
        const char letter = static_cast<char>(keyEvent->key.key);
        if (keyEvent->pressed == 1 && keyEvent->key.key < 256 && StringUtility::isLetter(letter))
            return std::string(1, letter);
    }
    return "NULL";
}

void SimpleJoy::printJoystickInfo() const
{
    const int count = SDL_NumJoysticks();
    std::cout << "Tarnik found " << count << " joysticks!\n";
    for (int index = 0; index < count; ++index)
    {
        if (const char* name = SDL_JoystickName(index))
            std::cout << name;
        std::cout << "\n";
    }
    if (!joystick)
        return;
    std::cout << "Axis:\t\t" << SDL_JoystickNumAxes(joystick) << "\n"
              << "Trackballs:\t" << SDL_JoystickNumBalls(joystick) << "\n"
              << "Hats:\t\t" << SDL_JoystickNumHats(joystick) << "\n"
              << "Buttons:\t" << SDL_JoystickNumButtons(joystick) << "\n";
}

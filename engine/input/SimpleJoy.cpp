/*
 * Turns SDL events, or the packed statuses a replay feed gives, into the pad's control fields.
 * update() clears the raw key events, then either unpacks the feed's word or drains SDL's queue.
 * Each event is first offered to an active capture; otherwise every binding of the mapper applies
 * it, newest binding first. A table ties each control code to the kind of state it keeps and the
 * member that holds it, so press, release and stick writes go through fieldOf and do nothing for a
 * control of another kind. After each update a watcher, when one is set, hears the packed button
 * statuses, the same form a feed supplies.
 */
#include "engine/input/SimpleJoy.h"

#include "engine/input/KeyMapDigitalJoyAxis.h"
#include "engine/input/KeyMapHat.h"
#include "engine/input/KeyMapJoyAxis.h"
#include "engine/input/KeyMapJoyButton.h"
#include "engine/input/KeyMapMouseAxis.h"
#include "engine/input/KeyMapMouseButton.h"
#include "engine/platform/Sdl12Compat.h"
#include "engine/util/StringUtility.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <iostream>

namespace
{
// Truncated toward zero and held inside int: a pointer pushed by an axis
// for a long time, or a large analogScale, must not overflow.
int truncateToInt(const float& value)
{
    // The clamp is done in double because float cannot hold INT_MAX exactly (it rounds up to 2^31,
    // which overflows the cast), while double holds both bounds exactly; e.g. 3e9f becomes
    // 2147483647.
    return static_cast<int>(std::clamp(static_cast<double>(value), static_cast<double>(INT_MIN),
                                       static_cast<double>(INT_MAX)));
}

// Every control the pad keeps something for, with the field that holds it.
struct KeptControl
{
    int control;
    SimpleJoy::Keeps kind;
    // A pointer to member, so one table can read and write any of the pad's fields through
    // this->*field.
    int SimpleJoy::*field;
};

// Each control code appears once here, and a control not listed keeps nothing, so its bindings
// change no state.
const KeptControl KEPT_CONTROLS[] = {
    {SJ_UP, SimpleJoy::KEEPS_STATUS, &SimpleJoy::UP},
    {SJ_DOWN, SimpleJoy::KEEPS_STATUS, &SimpleJoy::DOWN},
    {SJ_LEFT, SimpleJoy::KEEPS_STATUS, &SimpleJoy::LEFT},
    {SJ_RIGHT, SimpleJoy::KEEPS_STATUS, &SimpleJoy::RIGHT},
    {SJ_A, SimpleJoy::KEEPS_STATUS, &SimpleJoy::A},
    {SJ_B, SimpleJoy::KEEPS_STATUS, &SimpleJoy::B},
    {SJ_X, SimpleJoy::KEEPS_STATUS, &SimpleJoy::X},
    {SJ_Y, SimpleJoy::KEEPS_STATUS, &SimpleJoy::Y},
    {SJ_L, SimpleJoy::KEEPS_STATUS, &SimpleJoy::L},
    {SJ_R, SimpleJoy::KEEPS_STATUS, &SimpleJoy::R},
    {SJ_START, SimpleJoy::KEEPS_STATUS, &SimpleJoy::START},
    {SJ_SELECT, SimpleJoy::KEEPS_STATUS, &SimpleJoy::SELECT},
    {SJ_MOUSE_LEFT, SimpleJoy::KEEPS_STATUS, &SimpleJoy::MOUSE_LEFT},
    {SJ_MOUSE_RIGHT, SimpleJoy::KEEPS_STATUS, &SimpleJoy::MOUSE_RIGHT},
    {SJ_LEFTSTICK_X, SimpleJoy::KEEPS_VALUE, &SimpleJoy::LEFTSTICK_X},
    {SJ_LEFTSTICK_Y, SimpleJoy::KEEPS_VALUE, &SimpleJoy::LEFTSTICK_Y},
    {SJ_RIGHTSTICK_X, SimpleJoy::KEEPS_VALUE, &SimpleJoy::RIGHTSTICK_X},
    {SJ_RIGHTSTICK_Y, SimpleJoy::KEEPS_VALUE, &SimpleJoy::RIGHTSTICK_Y},
    {SJ_MOUSE_X, SimpleJoy::KEEPS_POSITION, &SimpleJoy::MOUSE_X},
    {SJ_MOUSE_Y, SimpleJoy::KEEPS_POSITION, &SimpleJoy::MOUSE_Y},
};

// The buttons in the order of their packed statuses, UP lowest.
int SimpleJoy::* const PACKED_BUTTONS[] = {&SimpleJoy::UP, &SimpleJoy::DOWN, &SimpleJoy::LEFT, &SimpleJoy::RIGHT,
                                           &SimpleJoy::A,  &SimpleJoy::B,    &SimpleJoy::X,    &SimpleJoy::Y,
                                           &SimpleJoy::L,  &SimpleJoy::R,    &SimpleJoy::START, &SimpleJoy::SELECT};
// Two bits per button hold the statuses 0 to 2, twelve buttons filling the low 24 bits; e.g. UP 1
// and A 2 pack as 1 | 2 << 8 = 513.
const int STATUS_BITS = 2;
const std::uint32_t STATUS_MASK = 3;
const int HIGHEST_STATUS = 2;

// A linear search over the twenty entries, run for every binding on every event.
const KeptControl* findKept(const int& control)
{
    for (const KeptControl& kept : KEPT_CONTROLS)
        if (kept.control == control)
            return &kept;
    return nullptr;
}
} // namespace

SimpleJoy::SimpleJoy()
    : START(0), SELECT(0), UP(0), DOWN(0), LEFT(0), RIGHT(0), A(0), B(0), X(0), Y(0), L(0), R(0), quit(0),
      analogScale(1.0f), LEFTSTICK_X(0), LEFTSTICK_Y(0), RIGHTSTICK_X(0), RIGHTSTICK_Y(0), MOUSE_X(0), MOUSE_Y(0),
      previousMouseX(0), previousMouseY(0), MOUSE_LEFT(0), MOUSE_RIGHT(0), joystick(nullptr), event(),
      controllerEvents(false), feed(nullptr), watcher(nullptr), capturing(false), captured()
{
    // Controller events are started only when SDL's joystick subsystem is up, and stopped by the
    // destructor only when they were started here.
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        controllerEvents = Sdl12Compat::startControllerEvents();
    SDL_JoystickEventState(SDL_ENABLE);
    // Only the first joystick is opened; the others are left alone.
    if (SDL_NumJoysticks() > 0)
        joystick = SDL_JoystickOpen(0);
    // joystickOpen is set before defaultMap() so that the rebuilt map binds the joystick as well
    // as the keys the mapper began with.
    if (joystick)
    {
        // The default map binds an open joystick too.
        mapper.joystickOpen = true;
        mapper.defaultMap();
    }
    // Drains whatever was queued before the pad existed and zeroes every control.
    resetKeys();
}

// This constructor makes no SDL call: no joystick is opened and the mapper keeps its keys-only
// default map.
SimpleJoy::SimpleJoy(Feed& feed)
    : START(0), SELECT(0), UP(0), DOWN(0), LEFT(0), RIGHT(0), A(0), B(0), X(0), Y(0), L(0), R(0), quit(0),
      analogScale(1.0f), LEFTSTICK_X(0), LEFTSTICK_Y(0), RIGHTSTICK_X(0), RIGHTSTICK_Y(0), MOUSE_X(0), MOUSE_Y(0),
      previousMouseX(0), previousMouseY(0), MOUSE_LEFT(0), MOUSE_RIGHT(0), joystick(nullptr), event(),
      controllerEvents(false), feed(&feed), watcher(nullptr), capturing(false), captured()
{
}

SimpleJoy::~SimpleJoy()
{
    if (joystick)
        SDL_JoystickClose(joystick);
    if (controllerEvents)
        Sdl12Compat::stopControllerEvents();
}

// keyEvents is cleared first, so getLastLetter sees only this update's keys. The feed path leaves
// quit, the sticks and the mouse as they were.
void SimpleJoy::update()
{
    keyEvents.clear();
    if (feed)
        unpackStatuses(feed->statuses());
    else
        readEvents();
    if (watcher)
        watcher->padRead(packStatuses());
}

void SimpleJoy::readEvents()
{
    while (SDL_PollEvent(&event))
    {
        // quit counts like a status: 1 on the first quit event and 2 on any later one.
        if (event.type == SDL_QUIT)
            quit = quit == 0 ? 1 : 2;
        // Raw key events are recorded before the capture check, so they are kept even while
        // capturing.
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        {
            tKey keyEvent;
            keyEvent.key.key = event.key.keysym.sym;
            keyEvent.pressed = event.type == SDL_KEYDOWN ? 1 : 0;
            keyEvents.push_back(keyEvent);
        }
        if (capture())
            continue;
        // Every binding sees every event. When two bindings write one stick or pointer, the last
        // one applied, the oldest, stays.
        for (auto binding = mapper.maps.rbegin(); binding != mapper.maps.rend(); ++binding)
            applyBinding(**binding);
    }
}

bool SimpleJoy::capture()
{
    if (!capturing)
        return false;
    // SDLK_UNKNOWN keys and reserved keys pass without ending the capture.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym != SDLK_UNKNOWN &&
        std::find(reservedKeys.begin(), reservedKeys.end(), event.key.keysym.sym) == reservedKeys.end())
    {
        captured = {Press::KEY, event.key.keysym.sym};
        capturing = false;
    }
    else if (event.type == SDL_JOYBUTTONDOWN)
    {
        captured = {Press::PAD_BUTTON, event.jbutton.button};
        capturing = false;
    }
    // Returns true for every event while capturing, including mouse and axis events and the press
    // that ends it, so no binding sees them.
    return true;
}

void SimpleJoy::capturePress()
{
    capturing = true;
    // An earlier press is dropped, so takePress returns only what this capture finds.
    captured = Press();
}

void SimpleJoy::stopCapture()
{
    capturing = false;
}

SimpleJoy::Press SimpleJoy::takePress()
{
    const Press press = captured;
    captured = Press();
    return press;
}

void SimpleJoy::applyBinding(const KeyMap& binding)
{
    // binding.type selects the KeyMap subclass; each static_cast relies on the type tag matching
    // the object.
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
        // Axis 0 is x and axis 1 is y; any other axis is ignored.
        if (event.type != SDL_MOUSEMOTION)
            break;
        const auto& axisBinding = static_cast<const KeyMapMouseAxis&>(binding);
        if (axisBinding.axis > 1)
            break;
        const int relative = axisBinding.axis == 0 ? event.motion.xrel : event.motion.yrel;
        // A motion with no movement along this axis is skipped, so moving only along y leaves a
        // stick bound to x as it was.
        if (relative == 0)
            break;
        // A stick gets this event's relative movement, which stays until the next nonzero motion
        // or a reset. Any other target gets the absolute position, which setPointer ignores unless
        // the target is MOUSE_X or MOUSE_Y.
        if (int* stick = fieldOf(binding.target, KEEPS_VALUE))
            *stick = relative;
        else
            setPointer(binding.target, axisBinding.axis == 0 ? event.motion.x : event.motion.y);
        break;
    }
    case KEY_MAP_DIGITAL_JOY_AXIS:
    {
        const auto& axisBinding = static_cast<const KeyMapDigitalJoyAxis&>(binding);
        // Every motion of the axis presses or releases, so repeated motion past the threshold
        // turns a status of 1 into 2.
        if (event.type == SDL_JOYAXISMOTION && event.jaxis.axis == axisBinding.axis)
            axisBinding.isPressedBy(event.jaxis.value) ? press(binding.target) : release(binding.target);
        break;
    }
    case KEY_MAP_JOY_AXIS:
    {
        const auto& axisBinding = static_cast<const KeyMapJoyAxis&>(binding);
        if (event.type != SDL_JOYAXISMOTION || event.jaxis.axis != axisBinding.axis)
            break;
        // Scaled by analogScale; e.g. 16384 at 0.5 gives 8192. A pointer target moves by the
        // scaled value on each motion event: MOUSE_X 100, value 200, scale 0.1 gives 120.
        const float value = static_cast<float>(event.jaxis.value) * analogScale;
        if (int* stick = fieldOf(binding.target, KEEPS_VALUE))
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
        // Checks the direction bits of the hat value on every hat motion event.
        if (event.type == SDL_JOYHATMOTION)
            (event.jhat.value & hatBinding.direction) ? press(binding.target) : release(binding.target);
        break;
    }
    // A binding of any other type is ignored.
    default:
        break;
    }
}

SimpleJoy::Keeps SimpleJoy::keeps(const int& control)
{
    const KeptControl* kept = findKept(control);
    return kept ? kept->kind : KEEPS_NOTHING;
}

int* SimpleJoy::fieldOf(const int& control, const Keeps& kind)
{
    const KeptControl* kept = findKept(control);
    // Null when the control is unknown or keeps another kind, so pressing a stick control does
    // nothing.
    return kept && kept->kind == kind ? &(this->*kept->field) : nullptr;
}

void SimpleJoy::press(const int& control)
{
    if (int* status = fieldOf(control, KEEPS_STATUS))
        *status = *status == 0 ? 1 : 2;
}

void SimpleJoy::release(const int& control)
{
    if (int* status = fieldOf(control, KEEPS_STATUS))
        *status = 0;
}

// The old position is saved first, so getOldMouseX/Y give the position before the last move; other
// controls are ignored.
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

std::uint32_t SimpleJoy::packStatuses() const
{
    std::uint32_t packed = 0;
    for (std::size_t n = 0; n < std::size(PACKED_BUTTONS); ++n)
    {
        // The clamp keeps each status, even a negative one, inside its two bits so it cannot spill
        // into a neighbour.
        const int status = std::clamp(this->*PACKED_BUTTONS[n], 0, HIGHEST_STATUS);
        packed |= static_cast<std::uint32_t>(status) << (STATUS_BITS * n);
    }
    return packed;
}

void SimpleJoy::unpackStatuses(const std::uint32_t& packed)
{
    for (std::size_t n = 0; n < std::size(PACKED_BUTTONS); ++n)
    {
        const int status = static_cast<int>((packed >> (STATUS_BITS * n)) & STATUS_MASK);
        // The unused value 3 is read as 2.
        this->*PACKED_BUTTONS[n] = std::min(status, HIGHEST_STATUS);
    }
}

// A pad fed from a replay leaves the queue to the pad that reads it.
void SimpleJoy::clearEventQueue()
{
    if (feed)
        return;
    SDL_Event discarded;
    // Pending events are dropped without reaching the bindings, and keyEvents is left as it is.
    while (SDL_PollEvent(&discarded))
    {
    }
}

void SimpleJoy::resetKeys()
{
    clearEventQueue();
    // This also puts the sticks and MOUSE_X/MOUSE_Y back to 0; analogScale is untouched.
    for (const KeptControl& kept : KEPT_CONTROLS)
        this->*kept.field = 0;
    keyEvents.clear();
}

// Each reset drains the queue first, so events already queued cannot press the button again in
// this update.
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
        // Only key-downs count. A code under 256 is its character, e.g. SDLK_a, 97, gives "a".
        if (keyEvent->pressed == 1 && keyEvent->key.key < 256 && StringUtility::isLetter(letter))
            return std::string(1, letter);
    }
    // The sentinel is the string "NULL", not an empty string.
    return "NULL";
}

void SimpleJoy::printJoystickInfo() const
{
    const int count = SDL_NumJoysticks();
    std::cout << "Tarnik found " << count << " joysticks!\n";
    for (int index = 0; index < count; ++index)
    {
        // A joystick with no name prints an empty line.
        if (const char* name = SDL_JoystickName(index))
            std::cout << name;
        std::cout << "\n";
    }
    // The counts are printed only for the joystick this pad opened.
    if (!joystick)
        return;
    std::cout << "Axis:\t\t" << SDL_JoystickNumAxes(joystick) << "\n"
              << "Trackballs:\t" << SDL_JoystickNumBalls(joystick) << "\n"
              << "Hats:\t\t" << SDL_JoystickNumHats(joystick) << "\n"
              << "Buttons:\t" << SDL_JoystickNumButtons(joystick) << "\n";
}

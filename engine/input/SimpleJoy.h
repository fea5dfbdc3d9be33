#pragma once

#include "engine/input/KeyMapKey.h"
#include "engine/input/KeyMapper.h"

#include <SDL/SDL_events.h>

#include <cstdint>
#include <string>
#include <vector>

class KeyMap;

// The abstract game pad: d-pad, face and shoulder buttons, START and
// SELECT, two sticks and a mouse, fed from SDL events through the bindings
// of its key mapper. A status is 0 released, 1 pressed, 2 pressed again
// while already down.
class SimpleJoy
{
public:
    // A raw key event of the current update.
    struct tKey
    {
        KeyMapKey key;
        int pressed; // 1 key down, 0 key up
    };

    // What the pad keeps for a control: a status for the buttons, a value
    // for the sticks, a position for the pointer; nothing for the other
    // controls, whose bindings change no state.
    enum Keeps
    {
        KEEPS_NOTHING,
        KEEPS_STATUS,
        KEEPS_VALUE,
        KEEPS_POSITION
    };

    // Where a pad that reads no device takes its statuses from on each
    // update(): a replay, pass by pass.
    class Feed
    {
    public:
        virtual ~Feed() = default;
        // The twelve statuses, packed as packStatuses packs them.
        virtual std::uint32_t statuses() = 0;
    };

    // Hears the statuses of every update(), as the state is about to read
    // them: a recorder.
    class Watcher
    {
    public:
        virtual ~Watcher() = default;
        virtual void padRead(const std::uint32_t& statuses) = 0;
    };

    // Opens joystick 0 when there is one; SDL's joystick subsystem must be
    // started. The pad runs on the default map until a map is loaded
    // through its mapper.
    SimpleJoy();
    // A pad that reads no device and leaves SDL's queue alone: each update()
    // sets the statuses the feed gives, and resets only release controls.
    // The feed must outlive the pad.
    explicit SimpleJoy(Feed& feed);
    ~SimpleJoy();
    SimpleJoy(const SimpleJoy&) = delete;
    SimpleJoy& operator=(const SimpleJoy&) = delete;

    // Drains the SDL event queue into the control statuses.
    void update();
    // Discards pending events and releases every control (quit and the
    // previous mouse position stay).
    void resetKeys();
    void clearEventQueue();
    void resetA();
    void resetB();
    void resetX();
    void resetY();
    void resetL();
    void resetR();
    void resetDpad();

    int isUp() const { return UP; }
    int isDown() const { return DOWN; }
    int isLeft() const { return LEFT; }
    int isRight() const { return RIGHT; }
    int isA() const { return A; }
    int isB() const { return B; }
    int isX() const { return X; }
    int isY() const { return Y; }
    int isL() const { return L; }
    int isR() const { return R; }
    int isStart() const { return START; }
    int isSelect() const { return SELECT; }
    int isQuit() const { return quit; }
    int isLeftClick() const { return MOUSE_LEFT; }
    int isRightClick() const { return MOUSE_RIGHT; }
    int getLeftStickX() const { return LEFTSTICK_X; }
    int getLeftStickY() const { return LEFTSTICK_Y; }
    int getRightStickX() const { return RIGHTSTICK_X; }
    int getRightStickY() const { return RIGHTSTICK_Y; }
    int getMouseX() const { return MOUSE_X; }
    int getMouseY() const { return MOUSE_Y; }
    int getOldMouseX() const { return previousMouseX; }
    int getOldMouseY() const { return previousMouseY; }

    // The newest letter key pressed in this update, or "NULL".
    std::string getLastLetter() const;
    void printJoystickInfo() const;

    // A key or pad button pressed while the pad captures, for binding it.
    struct Press
    {
        enum Kind
        {
            NOTHING,
            KEY,
            PAD_BUTTON
        };
        Kind kind = NOTHING;
        int code = 0; // the SDL key code, or the pad's button number
    };
    // From the next update on, the first key (other than a reserved one)
    // or pad button pressed is kept for takePress() instead of acting on
    // the controls, and the capture ends. Meanwhile no event acts on the
    // controls: a state reset the pad after a capture.
    void capturePress();
    void stopCapture();
    bool isCapturing() const { return capturing; }
    // The press captured, once; NOTHING when none was.
    Press takePress();

    static Keeps keeps(const int& control);

    // The statuses of the twelve buttons, two bits each (a status above 2
    // counts as 2), UP in the lowest bits, then DOWN, LEFT, RIGHT, A, B,
    // X, Y, L, R, START and SELECT.
    std::uint32_t packStatuses() const;
    void unpackStatuses(const std::uint32_t& packed);
    // One watcher at a time; nullptr for none. It must outlive the pad or
    // be taken off first.
    void setWatcher(Watcher* newWatcher) { watcher = newWatcher; }

    int START, SELECT;
    int UP, DOWN, LEFT, RIGHT;
    int A, B, X, Y, L, R;
    std::vector<tKey> keyEvents;
    int quit;
    float analogScale;
    int LEFTSTICK_X, LEFTSTICK_Y, RIGHTSTICK_X, RIGHTSTICK_Y;
    int MOUSE_X, MOUSE_Y;
    int previousMouseX, previousMouseY;
    int MOUSE_LEFT, MOUSE_RIGHT;
    // Always holds a whole map: the default map from the start (binding the
    // joystick when one is open), or the map loaded through it.
    KeyMapper mapper;
    SDL_Joystick* joystick; // opened here and closed by the destructor
    SDL_Event event;
    // Keys the engine keeps for itself, such as the full-screen switch: a
    // capture passes over them.
    std::vector<int> reservedKeys;

private:
    void readEvents();
    void applyBinding(const KeyMap& binding);
    int* fieldOf(const int& control, const Keeps& kind);
    void press(const int& control);
    void release(const int& control);
    void setPointer(const int& control, const int& value);
    // Whether a capture took the event.
    bool capture();

    // Whether this pad started SDL 2's game-controller events, which the
    // SDL 1.2 layer needs for pads shown as controllers.
    bool controllerEvents;
    Feed* feed;       // not owned; set for a pad that reads no device
    Watcher* watcher; // not owned
    bool capturing;
    Press captured;
};

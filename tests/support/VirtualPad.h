#pragma once

#include <SDL/SDL_types.h>

#include <cstdlib>
#include <dlfcn.h>

// A game pad made in software: an SDL 2 virtual joystick. The SDL 1.2
// layer runs on SDL 2 and lists the joysticks when SDL starts, so the pad
// is attached before SDL_Init and detached before SDL_Quit (which frees
// what SDL 2 handed out here).
//
// Its own button numbers are compact: A 0, B 1, X 2, Y 3, back 4, start 5,
// shoulders 6 and 7, d-pad up, down, left, right 8 to 11; a game that sees
// START as button 6 and the d-pad as 11 to 14 sees it in the standard
// controller layout. It has a left stick (axes 0 and 1) and one hat.
// A CONTROLLER tells SDL 2 which controller button each of its buttons is,
// so SDL 2 has a controller mapping for it; a pad of UNKNOWN type, like
// many cheap pads and arcade sticks, has none.
// Values set here reach the game with SDL 2's next joystick update, which
// polling SDL 1.2's event queue brings about.
class VirtualPad
{
public:
    enum Button
    {
        A,
        B,
        X,
        Y,
        BACK,
        START,
        LEFT_SHOULDER,
        RIGHT_SHOULDER,
        DPAD_UP,
        DPAD_DOWN,
        DPAD_LEFT,
        DPAD_RIGHT,
        BUTTON_COUNT
    };

    enum Kind
    {
        CONTROLLER,
        UNKNOWN
    };

    static constexpr const char* CONTROLLER_NAME = "Quintavel test pad";
    static constexpr const char* UNKNOWN_NAME = "Quintavel test pad without a mapping";

    explicit VirtualPad(const Kind& kind = CONTROLLER)
    {
        // SDL 2 drops pad input for a window without keyboard focus; a test
        // window never has it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        library = dlopen("libSDL2-2.0.so.0", RTLD_NOW);
        if (!library || !load(initSubSystem, "SDL_InitSubSystem") || !load(quitSubSystem, "SDL_QuitSubSystem") ||
            !load(attachVirtual, "SDL_JoystickAttachVirtualEx") || !load(detachVirtual, "SDL_JoystickDetachVirtual") ||
            !load(openJoystick, "SDL_JoystickOpen") || !load(closeJoystick, "SDL_JoystickClose") ||
            !load(setVirtualButton, "SDL_JoystickSetVirtualButton") ||
            !load(setVirtualAxis, "SDL_JoystickSetVirtualAxis") || !load(setVirtualHat, "SDL_JoystickSetVirtualHat"))
            return;
        if (initSubSystem(SDL2_INIT_JOYSTICK) != 0)
            return;
        started = true;
        device = attachVirtual(&description(kind));
        if (device >= 0)
            joystick = openJoystick(device);
    }

    ~VirtualPad()
    {
        if (joystick)
            closeJoystick(joystick);
        if (device >= 0)
            detachVirtual(device);
        if (started)
            quitSubSystem(SDL2_INIT_JOYSTICK);
        if (library)
            dlclose(library);
    }

    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick != nullptr; }

    void setButton(const int& button, const bool& down) { setVirtualButton(joystick, button, down ? 1 : 0); }
    void setAxis(const int& axis, const int& value) { setVirtualAxis(joystick, axis, static_cast<Sint16>(value)); }
    // SDL's hat bits: 1 up, 2 right, 4 down, 8 left.
    void setHat(const int& value) { setVirtualHat(joystick, 0, static_cast<Uint8>(value)); }

private:
    static constexpr Uint32 SDL2_INIT_JOYSTICK = 0x200;
    static constexpr Uint16 SDL2_JOYSTICK_TYPE_UNKNOWN = 0, SDL2_JOYSTICK_TYPE_GAMECONTROLLER = 1;
    static constexpr int SDL2_CONTROLLER_AXIS_LEFTX = 0, SDL2_CONTROLLER_AXIS_LEFTY = 1;

    // SDL 2's SDL_VirtualJoystickDesc, version 1.
    struct Description
    {
        Uint16 version, type, naxes, nbuttons, nhats, vendorId, productId, padding;
        Uint32 buttonMask, axisMask;
        const char* name;
        void* userdata;
        void* callbacks[6];
    };

    // A controller names the SDL 2 game-controller button of each of its
    // buttons, in the pad's order, and its stick's axes; SDL 2 makes the
    // pad's controller mapping from them.
    static const Description& description(const Kind& kind)
    {
        static const auto make = [](const Kind& made) {
            static const int controllerButtons[BUTTON_COUNT] = {0, 1, 2, 3, 4, 6, 9, 10, 11, 12, 13, 14};
            Description pad{};
            pad.version = 1;
            pad.naxes = 2;
            pad.nbuttons = BUTTON_COUNT;
            pad.nhats = 1;
            pad.type = SDL2_JOYSTICK_TYPE_UNKNOWN;
            pad.name = UNKNOWN_NAME;
            if (made == CONTROLLER)
            {
                pad.type = SDL2_JOYSTICK_TYPE_GAMECONTROLLER;
                pad.name = CONTROLLER_NAME;
                for (const int button : controllerButtons)
                    pad.buttonMask |= 1u << button;
                pad.axisMask = (1u << SDL2_CONTROLLER_AXIS_LEFTX) | (1u << SDL2_CONTROLLER_AXIS_LEFTY);
            }
            return pad;
        };
        static const Description controller = make(CONTROLLER);
        static const Description unknown = make(UNKNOWN);
        return kind == CONTROLLER ? controller : unknown;
    }

    template <typename Function>
    bool load(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }

    void* library = nullptr;
    bool started = false;
    int device = -1;
    void* joystick = nullptr;
    int (*initSubSystem)(Uint32) = nullptr;
    void (*quitSubSystem)(Uint32) = nullptr;
    int (*attachVirtual)(const Description*) = nullptr;
    int (*detachVirtual)(int) = nullptr;
    void* (*openJoystick)(int) = nullptr;
    void (*closeJoystick)(void*) = nullptr;
    int (*setVirtualButton)(void*, int, Uint8) = nullptr;
    int (*setVirtualAxis)(void*, int, Sint16) = nullptr;
    int (*setVirtualHat)(void*, int, Uint8) = nullptr;
};

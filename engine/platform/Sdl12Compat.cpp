#include "engine/platform/Sdl12Compat.h"

#include <SDL/SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace Sdl12Compat
{
namespace
{
const char* const SCALE_METHOD = "SDL12COMPAT_SCALE_METHOD";
const char* const WINDOW_SCALING = "SDL12COMPAT_WINDOW_SCALING";
const char* const CONTROLLER_LAYOUT = "SDL12COMPAT_USE_GAME_CONTROLLERS";

// SDL 2's subsystem flags, which differ from SDL 1.2's.
const Uint32 SDL2_INIT_JOYSTICK = 0x200;
const Uint32 SDL2_INIT_GAMECONTROLLER = 0x2000;

// The factor this module last chose: a later video mode of another size
// gets its own, while any other value is the player's.
std::string chosenScaling;

std::string note;

// What the handler of a lost X display needs, set before it is installed.
std::string lostDisplayName;
int lostDisplayStatus = 1;
void (*beforeLostDisplayEnds)() = nullptr;
// Xlib's XDisplayString: the name of a display connection.
char* (*displayString)(void*) = nullptr;

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// A library already in the process, if it is; never loaded here, so that
// under a real SDL 1.2 nothing happens.
class LoadedLibrary
{
public:
    explicit LoadedLibrary(const char* file) : library(dlopen(file, RTLD_NOW | RTLD_NOLOAD)) {}
    ~LoadedLibrary()
    {
        if (library)
            dlclose(library);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool loaded() const { return library != nullptr; }

    // The function of that name, or null.
    template <typename Function>
    Function function(const char* name) const
    {
        return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
    }

private:
    void* library;
};

// The SDL 2 that the layer loaded when the program started, if any.
class Sdl2 : public LoadedLibrary
{
public:
    Sdl2() : LoadedLibrary("libSDL2-2.0.so.0") {}
};

// The Xlib that SDL 2 uses, if any.
class Xlib : public LoadedLibrary
{
public:
    Xlib() : LoadedLibrary("libX11.so.6") {}
};

// The SDL 1.2 layer itself, when it is sdl12-compat.
class Layer : public LoadedLibrary
{
public:
    Layer() : LoadedLibrary("libSDL-1.2.so.0") {}
};

// What SDL 2 knows of the connected pads.
struct Pads
{
    int mapped = 0;
    int unmapped = 0;
    std::string firstUnmapped;
};

// Asked of SDL 2 itself, before the layer starts: its joystick subsystem
// is started for the question and stopped again (SDL 2 counts the starts,
// so one that someone else made stays).
Pads connectedPads()
{
    Pads pads;
    const Sdl2 sdl2;
    const auto initSubSystem = sdl2.function<int (*)(Uint32)>("SDL_InitSubSystem");
    const auto quitSubSystem = sdl2.function<void (*)(Uint32)>("SDL_QuitSubSystem");
    const auto numJoysticks = sdl2.function<int (*)()>("SDL_NumJoysticks");
    const auto isGameController = sdl2.function<int (*)(int)>("SDL_IsGameController");
    const auto nameForIndex = sdl2.function<const char* (*)(int)>("SDL_JoystickNameForIndex");
    if (!initSubSystem || !quitSubSystem || !numJoysticks || !isGameController || !nameForIndex ||
        initSubSystem(SDL2_INIT_JOYSTICK) != 0)
        return pads;
    for (int index = 0; index < numJoysticks(); ++index)
    {
        if (isGameController(index))
        {
            ++pads.mapped;
            continue;
        }
        if (pads.unmapped++ == 0)
        {
            const char* name = nameForIndex(index);
            pads.firstUnmapped = name ? name : "";
        }
    }
    quitSubSystem(SDL2_INIT_JOYSTICK);
    return pads;
}

void chooseScaleMethod()
{
    if (!isSet(SCALE_METHOD))
        setenv(SCALE_METHOD, "nearest", 1);
}

// The standard layout, unless every pad connected lacks a controller
// mapping: the layer would hide them all, so they are read by their own
// numbers this run, and the player is told.
void chooseControllerLayout()
{
    note.clear();
    if (isSet(CONTROLLER_LAYOUT))
        return;
    const Pads pads = connectedPads();
    if (pads.mapped > 0 || pads.unmapped == 0)
    {
        setenv(CONTROLLER_LAYOUT, "1", 1);
        return;
    }
    setenv(CONTROLLER_LAYOUT, "0", 1);
    const std::string pad = pads.firstUnmapped.empty() ? "the game pad" : "game pad \"" + pads.firstUnmapped + "\"";
    note = pad +
           " has no controller mapping in SDL 2, so it is read by its own button, axis and hat numbers"
           " instead of the standard layout; to choose what its buttons do, give -C a control map of those"
           " numbers and set " +
           CONTROLLER_LAYOUT + "=0 to keep them";
}

std::string videoDriver()
{
    char name[32] = {};
    return SDL_VideoDriverName(name, sizeof name) ? name : "";
}

bool windowIsShown()
{
    const std::string driver = videoDriver();
    return driver.empty() || (driver != "dummy" && driver != "offscreen");
}

// Xlib's handler of a broken connection; Xlib ends the process itself if
// it returns, so it never does. Only the program's own last words run
// after it (once, should they meet the broken connection again): the
// lines already printed are flushed, the last one says why it ends.
[[noreturn]] int endOnLostDisplay(void* display)
{
    static bool ending = false;
    if (!ending)
    {
        ending = true;
        if (beforeLostDisplayEnds)
            beforeLostDisplayEnds();
    }
    std::fflush(stdout);
    const char* shown = display && displayString ? displayString(display) : nullptr;
    std::cerr << lostDisplayName << ": the connection to the X display \"" << (shown ? shown : "")
              << "\" was lost; the program ends with status " << lostDisplayStatus << ".\n"
              << std::flush;
    _exit(lostDisplayStatus);
}
} // namespace

void beforeInit()
{
    chooseScaleMethod();
    chooseControllerLayout();
}

void chooseWindowScaling(const int& comfortable)
{
    if (isSet(WINDOW_SCALING) && std::getenv(WINDOW_SCALING) != chosenScaling)
        return;
    chosenScaling = std::to_string(windowIsShown() ? comfortable : 1);
    setenv(WINDOW_SCALING, chosenScaling.c_str(), 1);
}

bool scaleByWholeFactors(const bool& whole)
{
    const Layer layer;
    const Sdl2 sdl2;
    const auto layerWindow = layer.function<void* (*)()>("SDL12COMPAT_GetWindow");
    const auto getRenderer = sdl2.function<void* (*)(void*)>("SDL_GetRenderer");
    const auto setIntegerScale = sdl2.function<int (*)(void*, int)>("SDL_RenderSetIntegerScale");
    if (!layerWindow || !getRenderer || !setIntegerScale)
        return false;
    void* window = layerWindow();
    void* renderer = window ? getRenderer(window) : nullptr;
    return renderer && setIntegerScale(renderer, whole ? 1 : 0) == 0;
}

std::string padNote()
{
    return note;
}

bool startControllerEvents()
{
    const Sdl2 sdl2;
    const auto initSubSystem = sdl2.function<int (*)(Uint32)>("SDL_InitSubSystem");
    return initSubSystem && initSubSystem(SDL2_INIT_GAMECONTROLLER) == 0;
}

void stopControllerEvents()
{
    const Sdl2 sdl2;
    if (const auto quitSubSystem = sdl2.function<void (*)(Uint32)>("SDL_QuitSubSystem"))
        quitSubSystem(SDL2_INIT_GAMECONTROLLER);
}

bool endWhenDisplayLost(const std::string& name, const int& status, void (*beforeEnd)())
{
    const Sdl2 sdl2;
    const Xlib xlib;
    if (!sdl2.loaded() || videoDriver() != "x11")
        return false;
    using IOErrorHandler = int (*)(void*);
    const auto setIOErrorHandler = xlib.function<IOErrorHandler (*)(IOErrorHandler)>("XSetIOErrorHandler");
    if (!setIOErrorHandler)
        return false;
    lostDisplayName = name;
    lostDisplayStatus = status;
    beforeLostDisplayEnds = beforeEnd;
    displayString = xlib.function<char* (*)(void*)>("XDisplayString");
    setIOErrorHandler(endOnLostDisplay);
    return true;
}
} // namespace Sdl12Compat

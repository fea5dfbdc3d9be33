// A game pad for the end-to-end tests, loaded into the game's process with
// LD_PRELOAD. When QUINTAVEL_TEST_PAD names a FIFO, the library attaches a
// virtual pad (tests/support/VirtualPad.h) as it is loaded, before the
// game's code runs, so that the pad is connected when the game looks at
// its pads before starting SDL; it is a controller, or a pad of unknown
// type without a controller mapping when QUINTAVEL_TEST_PAD_KIND is
// "unknown". It opens the FIFO, and SDL_PollEvent then applies the lines
// the test wrote to it:
//
//   button N 1      presses the pad's button N (0 releases it)
//   axis N V        moves axis N to V (-32768 to 32767)
//   hat V           sets the hat to V (SDL's bits: 1 up, 2 right, 4 down, 8 left)
//   shot PATH       saves the screen as the game last drew it, a BMP file
//                   written to PATH.part and then renamed to PATH
//
// one line each time the game starts draining the event queue, which it
// does once a frame: the pad holds a state, not a list of events, so a
// press and its release applied together, as after a stall of the game,
// would never be seen. SDL_Quit detaches the pad. Everything runs on the
// game's own thread. When QUINTAVEL_TEST_PAD_PROGRAM names a program, only
// a process of that program's file name attaches the pad, so that the
// library may be preloaded into a script that starts the game.
// This library belongs to the tests: it is never linked into the game nor
// installed with it.
#include "tests/support/VirtualPad.h"

#include <SDL/SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
std::unique_ptr<VirtualPad> pad;
int commands = -1;
std::string unread;
// Whether the last poll found the queue empty: the next one starts a drain.
bool drained = true;

template <typename Function>
Function realFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Whether this process is the one that gets the pad.
bool isThePadsProgram()
{
    const char* wanted = std::getenv("QUINTAVEL_TEST_PAD_PROGRAM");
    return !wanted || !*wanted || std::strcmp(program_invocation_short_name, wanted) == 0;
}

__attribute__((constructor)) void attach()
{
    const char* fifo = std::getenv("QUINTAVEL_TEST_PAD");
    if (!fifo || pad || !isThePadsProgram())
        return;
    const char* kind = std::getenv("QUINTAVEL_TEST_PAD_KIND");
    const bool unknown = kind && std::string(kind) == "unknown";
    pad = std::make_unique<VirtualPad>(unknown ? VirtualPad::UNKNOWN : VirtualPad::CONTROLLER);
    // Non-blocking: the test connects once the game is up.
    commands = open(fifo, O_RDONLY | O_NONBLOCK);
}

// The screen surface saved whole or not at all, so that a reader never
// sees half a picture. The game's SDL is looked up when needed: the
// library may sit in a process without SDL.
void saveScreen(const std::string& path)
{
    using GetSurface = SDL_Surface* (*)();
    using FromFile = SDL_RWops* (*)(const char*, const char*);
    using Save = int (*)(SDL_Surface*, SDL_RWops*, int);
    const auto surface = realFunction<GetSurface>("SDL_GetVideoSurface");
    const auto fromFile = realFunction<FromFile>("SDL_RWFromFile");
    const auto save = realFunction<Save>("SDL_SaveBMP_RW");
    if (!surface || !fromFile || !save || !surface())
        return;
    const std::string part = path + ".part";
    if (SDL_RWops* file = fromFile(part.c_str(), "wb"))
        if (save(surface(), file, 1) == 0)
            std::rename(part.c_str(), path.c_str());
}

void apply(const std::string& line)
{
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "shot")
    {
        std::string path;
        std::getline(words >> std::ws, path);
        saveScreen(path);
        return;
    }
    int first = 0;
    int second = 0;
    words >> first >> second;
    if (what == "button")
        pad->setButton(first, second != 0);
    else if (what == "axis")
        pad->setAxis(first, second);
    else if (what == "hat")
        pad->setHat(first);
}

void applyNextCommand()
{
    if (!pad || commands < 0)
        return;
    char buffer[256];
    ssize_t count = 0;
    while ((count = read(commands, buffer, sizeof buffer)) > 0)
        unread.append(buffer, static_cast<std::size_t>(count));
    const std::size_t end = unread.find('\n');
    if (end == std::string::npos)
        return;
    apply(unread.substr(0, end));
    unread.erase(0, end + 1);
}

void detach()
{
    pad.reset();
    if (commands >= 0)
        close(commands);
    commands = -1;
}
} // namespace

extern "C" int SDL_PollEvent(SDL_Event* event)
{
    if (drained)
        applyNextCommand();
    static const auto poll = realFunction<int (*)(SDL_Event*)>("SDL_PollEvent");
    const int found = poll(event);
    drained = found == 0;
    return found;
}

extern "C" void SDL_Quit()
{
    detach();
    static const auto quit = realFunction<void (*)()>("SDL_Quit");
    quit();
}

#pragma once

#include <string>

// Everything the engine does only because its SDL 1.2 runs as sdl12-compat,
// the SDL 1.2 layer on SDL 2 that Debian ships: the layer's variables, and
// the few calls that go past it to SDL 2 and to the Xlib under SDL 2.
// Nothing else in the engine or the game sets those variables or talks to
// SDL 2 or Xlib. Under a real SDL 1.2 none of this matters: the variables
// are never read and SDL 2 is not in the process, so the calls into it do
// nothing. The whole module goes when the engine moves to SDL 2 (or later)
// itself; each piece says when it could go before that.
//
// - SDL12COMPAT_SCALE_METHOD: the layer scales the 320x240 screen into its
//   window and into the full screen, smoothing by default; "nearest" keeps
//   the pixels sharp.
// - SDL12COMPAT_WINDOW_SCALING: the layer opens a window of the screen's
//   size unless told a factor; a 320x240 window is tiny on a desktop. Both
//   go with the layer, or when it learns to pick a size of its own.
// - SDL12COMPAT_USE_GAME_CONTROLLERS: with "1" the layer shows every pad SDL
//   2 has a controller mapping for in the standard controller layout,
//   whatever its make, and hides every pad it has none for; with "0" it
//   shows every pad by its own numbers. The engine asks for the layout,
//   unless only pads without a mapping are connected, which would then not
//   be seen at all. Goes when the layer shows unmapped pads in that mode.
// - Whole pixels: the layer scales the screen into a full screen by the
//   largest factor that fits, 2.25 on a 720x720 handheld and 4.5 on a
//   1920x1080 desktop, so game pixels come out of uneven sizes. SDL 2's
//   renderer, which the layer draws with, can keep to whole factors
//   (SDL_RenderSetIntegerScale) and centre the picture, but the layer has
//   no variable for it: the engine reaches the renderer through the
//   layer's SDL12COMPAT_GetWindow. Goes when the layer offers whole
//   factors itself.
// - SDL 2's game-controller subsystem: the layer presents pads as
//   controllers without starting it, and SDL 2 sends no controller events
//   without it, so buttons and axes would never reach the event queue.
//   Goes when the layer starts it itself.
// - The lost X display: when the connection to the X server breaks (the
//   player logs out, the server ends), Xlib's own handler prints and calls
//   exit(). exit() runs the layer's library destructor, which unloads SDL
//   2 while SDL 2's audio thread still calls back through the layer, and
//   the program dies of SIGSEGV, a crash that desktops report. A handler of
//   the engine's ends the process instead, at once, with a status of its
//   own and without exit handlers or destructors. Goes when the layer stops
//   SDL 2's threads before it unloads SDL 2.
//
// Variables the player set are never changed: they win.
namespace Sdl12Compat
{
// Before SDL_Init: the scale method, and the controller layout chosen from
// the pads SDL 2 sees.
void beforeInit();

// Before each video mode: unless the player set SDL12COMPAT_WINDOW_SCALING,
// the factor the window is scaled by, `comfortable` where a window is
// shown and 1 with a driver that shows none (dummy, offscreen), where
// scaling would only add a copy of the enlarged picture to every flip. A
// factor the module chose for an earlier mode is its own, and is chosen
// again.
void chooseWindowScaling(const int& comfortable);

// Once a video mode is set or switched: whether the layer scales the
// screen by whole factors only, centred with black around it, or fills as
// much as keeps its shape. True when SDL 2 took it; false under a real SDL
// 1.2, or before the layer has a window.
bool scaleByWholeFactors(const bool& whole);

// When beforeInit found only pads without a controller mapping, what the
// player should know about it: that pad is read by its own numbers this
// run; one line without its end, naming the pad and how to bind its
// buttons. Empty otherwise.
std::string padNote();

// Starts SDL 2's game-controller events (call it once SDL's joystick
// subsystem runs); true when it did, and stopControllerEvents must follow.
bool startControllerEvents();
void stopControllerEvents();

// Once the video mode is set: when the connection to the X server breaks,
// `beforeEnd` runs (once), then the process writes one line on standard
// error, starting with `name` and naming the display, and ends at once with
// `status`. `beforeEnd` runs inside Xlib, in the middle of whatever call of
// the program's met the broken connection: it may write files with plain
// system calls, and must make no call that reaches the display (no SDL
// video or events). True when the handler is in place: SDL 2 under the
// layer drives an X display; with another video driver (Wayland, dummy)
// nothing changes.
bool endWhenDisplayLost(const std::string& name, const int& status, void (*beforeEnd)());
} // namespace Sdl12Compat

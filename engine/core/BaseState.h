#pragma once

#include "engine/script/Variable.h"

#include <vector>

class SimpleJoy;
struct SDL_Surface;

// One screen of the game, and the engine's do-nothing placeholder. A
// state never replaces itself: it sets request flags that the engine's
// loop acts on.
class BaseState
{
public:
    BaseState();
    virtual ~BaseState();

    virtual void render(SDL_Surface* surface);
    virtual void render();
    virtual void renderPaused(SDL_Surface* surface);
    virtual void renderPaused();
    virtual void updatePaused();
    virtual void onPauseStart();
    virtual void onPauseEnd();
    virtual void update();
    virtual void updateUnthrottled();
    virtual void handleInput();
    virtual void handleInputPaused();
    virtual void init();
    virtual void drawPauseSymbol(SDL_Surface* surface);
    virtual void drawPauseSymbol();
    // The player left the window: it lost the input focus or was
    // minimised. The engine calls it between frames; by default nothing.
    virtual void onFocusLost();
    // The display went away and the program ends at once, from inside a
    // call that was drawing or reading events: the state writes what the
    // player would lose (changes not yet kept), with no call into SDL's
    // video or events. By default nothing.
    virtual void onDisplayLost();

    void setSimpleJoy(SimpleJoy* pad) { input = pad; }

    std::vector<Variable> variables;
    SimpleJoy* input; // the engine's pad; not owned
    bool quitRequested;
    bool changeRequested;
    unsigned nextState;
    bool pauseNoticed; // owned by the engine's loop
    bool paused;
};

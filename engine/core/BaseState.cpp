/*
 * Gives every state hook a default. Rendering clears the screen, the paused render draws a pause
 * symbol, paused input falls back to handleInput, and the other hooks do nothing. Each method that
 * takes a surface has a form without one that uses the video surface.
 */
#include "engine/core/BaseState.h"

#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>

BaseState::BaseState()
    : input(nullptr), quitRequested(false), changeRequested(true), nextState(0), pauseNoticed(false),
      paused(false)
{
}

BaseState::~BaseState() = default;

void BaseState::render(SDL_Surface* surface)
{
    GFX::clearScreen(surface);
}

void BaseState::render()
{
    render(GFX::getVideoSurface());
}

void BaseState::renderPaused(SDL_Surface* surface)
{
    drawPauseSymbol(surface);
}

void BaseState::renderPaused()
{
    renderPaused(GFX::getVideoSurface());
}

void BaseState::updatePaused() {}
void BaseState::onPauseStart() {}
void BaseState::onPauseEnd() {}
void BaseState::update() {}
void BaseState::updateUnthrottled() {}
void BaseState::handleInput() {}

void BaseState::handleInputPaused()
{
    handleInput();
}

void BaseState::init() {}
void BaseState::onFocusLost() {}

void BaseState::onDisplayLost() {}

void BaseState::drawPauseSymbol(SDL_Surface* surface)
{
    if (!surface)
        return;
    struct Bar
    {
        Sint16 x, y;
        Uint16 w, h;
        Uint8 shade;
    };
    // Two upright bars with a one-pixel dark outline; the right one stands
    // a pixel higher.
    static const Bar BARS[] = {
        {50, 50, 50, 100, 96},
        {51, 51, 48, 98, 240},
        {139, 49, 50, 100, 96},
        {140, 50, 48, 98, 240},
    };
    // Order matters: each dark rectangle is filled before its lighter inset, which leaves a
    // one-pixel dark rim on every side, since the inset is 2 pixels narrower and shorter.
    for (const Bar& bar : BARS)
    {
        SDL_Rect area = {bar.x, bar.y, bar.w, bar.h};
        SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, bar.shade, bar.shade, bar.shade));
    }
}

void BaseState::drawPauseSymbol()
{
    drawPauseSymbol(GFX::getVideoSurface());
}

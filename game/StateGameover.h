#pragma once

#include "engine/core/BaseState.h"
#include "engine/graphics/BackBuffer.h"
#include "game/ScoreScreen.h"

class ReplayShelf;
struct SDL_Surface;

// The screen after a game, and the high-score table of the title's
// "Hi-Scores": a qualifying score gets a three-letter name picked with
// the d-pad, then the table shows until B or START. Every frame is drawn
// over a darkened copy of the last, so everything leaves a fading trail.
class StateGameover : public BaseState
{
public:
    StateGameover();
    ~StateGameover() override;

    void render(SDL_Surface* surface) override;
    void update() override;
    void handleInput() override;
    void init() override;
    // Clears the handed-over score.
    virtual void cleanUp();

    // Where the game just ended is kept, to follow the table with its name
    // and place; not owned, none by default. Declared before the score
    // screen, whose last write of the table may move the replays.
    ReplayShelf* replays;
    ScoreScreen scoreScreen;
    BackBuffer fadeBuffer;

private:
    // A name was entered and the table written with it: the replays
    // follow the table.
    void nameEntered();
    void stepLetter(const int& step);
    void backToTitle();
};

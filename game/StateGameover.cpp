#include "game/StateGameover.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Folders.h"
#include "engine/graphics/GFX.h"
#include "engine/input/SimpleJoy.h"
#include "game/QuintavelStates.h"
#include "game/ReplayShelf.h"

#include <SDL/SDL.h>

namespace
{
// Each frame keeps the older ones at 196/255 of their brightness.
const Uint8 TRAIL_ALPHA = 196;
const int LETTERS = 26;
// Hand-over slot of the score of the game just ended.
const std::size_t SCORE_SLOT = 1;
const char* const SCORE_FILE = "scores.scr";
} // namespace

StateGameover::StateGameover() : replays(nullptr) {}

StateGameover::~StateGameover()
{
    cleanUp();
}

void StateGameover::cleanUp()
{
    // After "Hi-Scores" the title hands over only one value.
    if (variables.size() <= SCORE_SLOT)
        variables.resize(SCORE_SLOT + 1);
    variables[SCORE_SLOT].setInt(0);
}

void StateGameover::init()
{
    const SDL_Rect whole = {0, 0, static_cast<Uint16>(GFX::getXResolution()),
                            static_cast<Uint16>(GFX::getYResolution())};
    scoreScreen.bounds = whole;
    scoreScreen.text.setBoundaries(whole.w, whole.h);
    // The table is the player's, wherever the game runs; without a folder
    // of the player's the table lasts as long as the screen.
    const std::string playerFolder = Folders::playerDataFolder();
    scoreScreen.fileName = playerFolder.empty() ? std::string() : playerFolder + "/" + SCORE_FILE;
    scoreScreen.table.title = "Hi-Scores";
    // Without the font nothing is printed: the fountains still play.
    if (scoreScreen.text.loadFont("font/origami.ttf", 32) == TARNIK_OK)
        scoreScreen.table.text.loadFont("font/origami.ttf", 16);
    scoreScreen.text.setColour(Colour(WHITE));
    scoreScreen.enteringName = true;
    if (variables.size() > SCORE_SLOT && variables[SCORE_SLOT].hasInt && variables[SCORE_SLOT].intValue != 0)
        scoreScreen.score = static_cast<std::uint32_t>(variables[SCORE_SLOT].intValue);
    // The replays follow the table file: a place's game moves only once
    // the file holds the shift, which may be the screen's last write, as
    // it closes.
    scoreScreen.entryOnDisk = [this](const std::string& name, const std::uint32_t& score, const std::size_t& place) {
        if (replays)
            replays->placeTaken(name, score, place, scoreScreen.table.tableSize);
    };
    scoreScreen.init();
    GFX::setClearColour(Colour(BLACK));
}

void StateGameover::stepLetter(const int& step)
{
    const int index = (scoreScreen.currentLetter - 'A' + step + LETTERS) % LETTERS;
    scoreScreen.currentLetter = static_cast<char>('A' + index);
}

void StateGameover::backToTitle()
{
    nextState = STATE_TITLE;
    changeRequested = true;
}

// One action per press: the pad is reset after every pass. B and X come
// before START, and START only leaves once the table shows.
void StateGameover::handleInput()
{
    input->update();
    const bool entering = scoreScreen.enteringName;
    if (input->isUp())
    {
        if (entering)
            stepLetter(1);
    }
    else if (input->isDown())
    {
        if (entering)
            stepLetter(-1);
    }

    if (input->isB())
    {
        if (entering)
            scoreScreen.typedName += scoreScreen.currentLetter;
        else
            backToTitle();
    }
    else if (input->isX())
    {
        if (entering && !scoreScreen.typedName.empty())
            scoreScreen.typedName.pop_back();
    }
    else if (input->isStart() && !entering)
        backToTitle();
    input->resetKeys();
}

void StateGameover::update()
{
    const bool entering = scoreScreen.enteringName;
    scoreScreen.update();
    if (entering && !scoreScreen.enteringName)
        nameEntered();
}

// A table file that could not be written holds no place for the game yet;
// its replay carries the name meanwhile.
void StateGameover::nameEntered()
{
    const HiScore& table = scoreScreen.table;
    const std::size_t place = static_cast<std::size_t>(table.lastEntry);
    if (!replays || scoreScreen.entryWritten || place >= table.names.size())
        return;
    replays->nameEntered(table.names[place], scoreScreen.score);
}

void StateGameover::render(SDL_Surface* surface)
{
    if (!surface)
        return;
    scoreScreen.render(surface);
    fadeBuffer.update(surface);
    if (fadeBuffer.buffer)
        SDL_SetAlpha(fadeBuffer.buffer, SDL_SRCALPHA, TRAIL_ALPHA);
    GFX::clearScreen(surface);
    fadeBuffer.render(surface);
}

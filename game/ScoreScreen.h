#pragma once

#include "engine/graphics/Text.h"
#include "engine/particles/Emitter.h"
#include "engine/util/Vector2di.h"
#include "game/HiScore.h"

#include <SDL/SDL_video.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the game-over screen shows: three fountains in the middle and
// either the entry of a new high score's name or the high-score table.
// It loads the table file when it starts and writes it once a name is
// entered and again when it goes; the game-over state feeds it the
// letters.
class ScoreScreen
{
public:
    ScoreScreen();
    // Writes the table file, if init read or created it.
    ~ScoreScreen();
    ScoreScreen(const ScoreScreen&) = delete;
    ScoreScreen& operator=(const ScoreScreen&) = delete;

    // Loads (or creates) the table file, lays out, fills the fountains and
    // decides whether a name is to be entered. With no file name the table
    // is a fresh one that is never written.
    void init();
    // Completes the entry once a fourth letter is typed, and writes the
    // table file with it.
    void update();
    void render(SDL_Surface* surface);
    // A letter from a keyboard, while a name is entered.
    void typeLetter(char c);

    Text text;
    Vector2di letterPos;
    Vector2di namePos;
    Vector2di scorePos;
    Vector2di gameOverPos;
    std::string letterText;
    std::string typedName;
    std::string okText;
    std::string gameOverText;
    std::vector<Emitter> emitters;
    std::uint32_t score;
    HiScore table;
    bool enteringName;
    std::string fileName;
    char currentLetter;
    SDL_Rect bounds;
    SDL_Surface* screen; // the display at construction; not owned
    // The table file was written with the entry just completed.
    bool entryWritten;
    // Called once, when the table file first holds the entry just
    // completed (at once, or at a later write when that one failed): the
    // name, the score, and the place it took.
    std::function<void(const std::string&, const std::uint32_t&, const std::size_t&)> entryOnDisk;

private:
    // Writes the table file, making its folder if it is missing.
    int saveTable();
    void entryNowOnDisk();
    void startFountains();
    Vector2di centredPosition(const std::string& measured, const float& heightFactor);
    void layOut();
    void printAt(SDL_Surface* surface, const Vector2di& position, const Colour& colour, const std::string& line);
    void renderNameEntry(SDL_Surface* surface);

    // Set once init has read or created the file: a screen that never
    // started must not overwrite a player's table with the default one.
    bool tableReady;
    // The place of the entry completed, until the file holds it; -1 for none.
    int entryToWrite;
};

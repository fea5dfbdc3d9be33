/*
 * Drives the game-over screen. init loads or creates the high-score table, fills the three
 * fountains, lays out the text and decides from the score whether a name is wanted. typeLetter
 * collects letters, and update completes the entry, places it in the table and writes the file at
 * once. entryToWrite and entryNowOnDisk make entryOnDisk fire once per entry, on the first
 * successful write after it. tableReady keeps a screen whose init never ran from writing.
 */
#include "game/ScoreScreen.h"

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/GFX.h"
#include "engine/util/StringUtility.h"

#include <SDL/SDL.h>


namespace
{
// Steps run before the first frame, so the fountains start full.
const unsigned FOUNTAIN_HEAD_START = 120;
// Only this many letters are kept, and update upper-cases the first three.
const std::string::size_type NAME_LENGTH = 3;

struct Fountain
{
    int particlesPerScreen;
    int lifeTime;
    float speed;
    float deviation;
    bool coloured;
    Colour colour;
};

// There is one entry per emitter, in order. The particle counts are scaled by the width-to-height
// ratio in startFountains.
const Fountain FOUNTAINS[] = {
    {200, 3000, 2.8f, 0.01f, false, Colour(WHITE)},
    {100, 1500, 3.8f, 0.05f, true, Colour(YELLOW)},
    {50, 1100, 4.5f, 0.05f, true, Colour(128, 128, 255, 255)},
};
} // namespace

ScoreScreen::ScoreScreen()
    : score(0), enteringName(true), fileName("scores.txt"), currentLetter('A'), bounds{0, 0, 0, 0},
      screen(GFX::getVideoSurface()), entryWritten(false), tableReady(false), entryToWrite(-1)
{
}

ScoreScreen::~ScoreScreen()
{
    if (tableReady)
        saveTable();
}

void ScoreScreen::init()
{
    const bool keptInAFile = !fileName.empty();
    // Both an empty file name and a failed load fall back to default tables, but only a failed
    // load writes them back, creating the file.
    if (!keptInAFile || table.loadScores(fileName) != TARNIK_OK)
    {
        table.initialiseTables();
        if (keptInAFile)
            saveTable();
    }
    // This is set even if that creating write failed, so the entry's save and the destructor try
    // again.
    tableReady = keptInAFile;
    const std::size_t last = static_cast<std::size_t>(table.lastEntry);
    // This is the name last entered, or nothing when lastEntry is out of range; a negative value
    // cast to size_t is huge.
    typedName = last < table.names.size() ? table.names[last] : std::string();
    table.setBoundaries(bounds);
    startFountains();

    letterText = "   ";
    okText = "OK?";
    gameOverText = "Game Over!";
    text.setBoundaries(bounds.w, bounds.h);
    layOut();

    if (enteringName)
        enteringName = score > table.scores[table.tableSize - 1];
}

// The file's folder is made on the first write, as the player's folders
// are.
int ScoreScreen::saveTable()
{
    const int result = table.saveScores(fileName);
    // A failed write leaves entryToWrite set, so the next save, whether update's or the
    // destructor's, reports the entry.
    if (result == TARNIK_OK && entryToWrite >= 0)
        entryNowOnDisk();
    return result;
}

void ScoreScreen::entryNowOnDisk()
{
    const std::size_t place = static_cast<std::size_t>(entryToWrite);
    // This is cleared before the callback so the same entry is never reported twice.
    entryToWrite = -1;
    entryWritten = true;
    if (entryOnDisk)
        entryOnDisk(table.names[place], table.scores[place], place);
}


// The pool of each fountain grows with the width-to-height ratio; settings
// follow the spawn of the pool, so the first particles start white.
void ScoreScreen::startFountains()
{
    // This uses integer division. A 320x240 area gives 1, so the white fountain keeps 200
    // particles, and 640x240 gives 2 and 400. A taller-than-wide area gives 0, and zero height
    // gives 1.
    const int ratio = bounds.h > 0 ? bounds.w / bounds.h : 1;
    const Vector2df centre(static_cast<float>(static_cast<int>(bounds.w * 0.5f)),
                           static_cast<float>(static_cast<int>(bounds.h * 0.5f)));
    emitters.resize(std::size(FOUNTAINS));
    for (std::size_t i = 0; i < emitters.size(); ++i)
    {
        Emitter& emitter = emitters[i];
        const Fountain& fountain = FOUNTAINS[i];
        emitter.setMax(fountain.particlesPerScreen * ratio);
        emitter.setBoundaries(static_cast<int16_t>(bounds.x), static_cast<int16_t>(bounds.y),
                              static_cast<uint16_t>(bounds.x + bounds.w), static_cast<uint16_t>(bounds.y + bounds.h));
        emitter.setPosition(centre);
        emitter.setLifeTime(fountain.lifeTime);
        emitter.setMaxVelocity(Vector2df(fountain.speed, fountain.speed));
        emitter.setDeviation(fountain.deviation);
        if (fountain.coloured)
            emitter.setColour(fountain.colour);
    }
    for (std::size_t i = emitters.size(); i-- > 0;)
        emitters[i].advanceUpdate(FOUNTAIN_HEAD_START);
}

// Measured by printing nowhere: a print that renders no new character
// keeps the extent of the one before.
Vector2di ScoreScreen::centredPosition(const std::string& measured, const float& heightFactor)
{
    text.print(nullptr, measured);
    const Vector2di extent = text.getLastExtent();
    // The half free height is scaled by heightFactor. With bounds.h 240, an extent of 20 and a
    // factor of 0.4, y = 110 * 0.4 = 44.
    const int halfFreeHeight = (bounds.h - extent.y) / 2;
    return Vector2di((bounds.w - extent.x) / 2, static_cast<int>(static_cast<float>(halfFreeHeight) * heightFactor));
}

void ScoreScreen::layOut()
{
    gameOverPos = centredPosition("Game Over!", 0.2f);
    scorePos = centredPosition(okText, 0.4f);
    // An empty name renders nothing, so namePos takes the extent measured for okText.
    namePos = centredPosition(typedName, 0.6f);
    letterPos = centredPosition(letterText, 0.8f);
}

void ScoreScreen::update()
{
    for (std::size_t i = emitters.size(); i-- > 0;)
        emitters[i].update();
    // Nothing completes while entry is off or the name has at most three characters.
    if (!enteringName || typedName.size() <= NAME_LENGTH)
        return;
    enteringName = false;
    // nameEntry places the name and score and returns the place, which is held until the file
    // holds it.
    entryToWrite = table.nameEntry(StringUtility::upper(typedName.substr(0, NAME_LENGTH)), score);
    typedName.clear();
    // On disk at once: a program that ends without leaving this screen
    // (its display gone) keeps the entry.
    if (tableReady)
        saveTable();
}

void ScoreScreen::typeLetter(char c)
{
    // The name must have two letters or fewer before one is appended, so typing stops at three.
    if (enteringName && StringUtility::isLetter(c) && typedName.size() <= NAME_LENGTH - 1)
        typedName += c;
}

void ScoreScreen::render(SDL_Surface* surface)
{
    for (std::size_t i = emitters.size(); i-- > 0;)
        emitters[i].render(surface);
    if (enteringName)
        renderNameEntry(surface);
    else
        table.render(surface);
}

void ScoreScreen::printAt(SDL_Surface* surface, const Vector2di& position, const Colour& colour,
                          const std::string& line)
{
    text.setPosition(position.x, position.y);
    text.setColour(colour);
    text.print(surface, line);
}

// With three letters typed, the next press confirms the "OK?".
void ScoreScreen::renderNameEntry(SDL_Surface* surface)
{
    const bool nameComplete = typedName.size() >= NAME_LENGTH;
    // The line is never empty, so its first character can show '?' once the name is complete, and
    // otherwise the letter being chosen.
    std::string letterLine = letterText.empty() ? std::string(" ") : letterText;
    letterLine[0] = nameComplete ? '?' : currentLetter;
    printAt(surface, letterPos, Colour(YELLOW), letterLine);
    printAt(surface, namePos, Colour(WHITE), nameComplete ? typedName + " " + okText : typedName);
    printAt(surface, scorePos, Colour(BLUE), std::to_string(score));
    printAt(surface, gameOverPos, Colour(ORANGE), gameOverText);
}

#pragma once

#include "engine/graphics/Text.h"
#include "engine/script/TextDoc.h"
#include "engine/util/Vector2df.h"
#include "game/Encryption.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

// The ten-place table of three-letter names and scores, best first, kept
// in the scrambled high-score file.
class HiScore
{
public:
    HiScore();

    // Every name "AAA", every score 0.
    void initialiseTables();
    // Lays the table out in the area; needed before render.
    void setBoundaries(const SDL_Rect& r);
    // Puts the entry below every entry with an equal or better score; the
    // entries below it move down one place, and the one pushed out of the
    // last place is dropped. The place it took; -1 when it took none.
    int nameEntry(std::string name, unsigned score);
    void render(SDL_Surface* surface);

    // 0; 2 when the file is missing, empty, cannot be read or holds no
    // valid place, and the table is then unchanged. Places that do not read
    // back as a three-letter name and a score are replaced by the default
    // entry; a file without the last entry leaves lastEntry as it was. A
    // file that cannot be read, or is damaged, is said on standard error.
    int loadScores(const std::string& fileName);
    // 0; 3 when the file could not be written (said on standard error),
    // and the old one is kept.
    int saveScores(const std::string& fileName);

    // What a place of the file may hold: a name of three capital letters,
    // and a score in decimal.
    static bool isValidName(const std::string& text);
    static bool parseScore(const std::string& text, std::uint32_t& score);
    // The decimal text a score is stored as.
    static std::string scoreToString(const std::uint32_t& score);

    unsigned tableSize;
    std::vector<std::uint32_t> scores;
    std::vector<std::string> names;
    int lastEntry;
    bool lowerIsBetter;
    TextDoc doc;
    Text text;
    Encryption encryption;
    std::string title;
    int rankX;
    int titleY;
    int scoreX;
    Vector2df namePosition;

private:
    bool takesPlaceOf(const std::uint32_t& carried, const std::uint32_t& held) const;
    // The lines of the document as they were scrambled.
    std::vector<std::string> scrambledLines() const;
    // The lines of the document, decoded.
    std::vector<std::string> decodedLines();
    int keepValidPlaces(const std::vector<std::string>& plain);
    bool readLastEntry(const std::vector<std::string>& plain);
};

#include "game/HiScore.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/PlayerFiles.h"
#include "engine/util/StringUtility.h"

#include <SDL/SDL.h>

#include <algorithm>

namespace
{
const unsigned TABLE_SIZE = 10;
const char* const DEFAULT_NAME = "AAA";
const std::string::size_type NAME_LENGTH = 3;
const std::string::size_type MOST_SCORE_DIGITS = 10;
// Files written before scores were stored unsigned hold the scores from
// 2^31 up as negative numbers.
const std::uint64_t LARGEST_LEGACY_NEGATIVE = 2147483648u;
const std::uint64_t SCORE_RANGE = 4294967296u;
// What the messages call the file.
const char* const WHAT = "high-score table";
// The file is 21 short lines; anything this long is something else.
const std::size_t LONGEST_FILE = 64 * 1024;

struct Place
{
    std::string name;
    std::uint32_t score;
};

bool isDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](const char c) { return c >= '0' && c <= '9'; });
}

bool isFirstHalf(const std::string& line, const std::string& next)
{
    return line.find('\0') == std::string::npos && !next.empty() && next[0] == '\0';
}

} // namespace

HiScore::HiScore()
    : tableSize(TABLE_SIZE), scores(TABLE_SIZE, 0), names(TABLE_SIZE, DEFAULT_NAME), lastEntry(0),
      lowerIsBetter(false), title("Hi Scores"), rankX(120), titleY(5), scoreX(0)
{
    text.setRelativity(true);
}

void HiScore::initialiseTables()
{
    std::fill(names.begin(), names.end(), DEFAULT_NAME);
    std::fill(scores.begin(), scores.end(), 0);
}

void HiScore::setBoundaries(const SDL_Rect& r)
{
    text.setBoundaries(r.w, r.h);
    rankX = static_cast<int>(static_cast<float>(r.x) + static_cast<float>(r.w) * 0.1f);
    titleY = static_cast<int>(static_cast<float>(r.y) + static_cast<float>(r.h) * 0.1f);
    scoreX = static_cast<int>(static_cast<float>(r.x) + static_cast<float>(r.w) * 0.7f);
    namePosition.x = static_cast<float>(scoreX - rankX) * 0.5f;
}

bool HiScore::takesPlaceOf(const std::uint32_t& carried, const std::uint32_t& held) const
{
    if (lowerIsBetter)
        return held >= carried || held == 0;
    return held < carried;
}

// The entries below the new one move down one place in their order, so
// equal scores keep the order in which they were entered.
int HiScore::nameEntry(std::string name, unsigned score)
{
    for (unsigned place = 0; place < tableSize; ++place)
    {
        if (!takesPlaceOf(score, scores[place]))
            continue;
        for (unsigned below = tableSize - 1; below > place; --below)
        {
            scores[below] = scores[below - 1];
            names[below] = names[below - 1];
        }
        scores[place] = score;
        names[place] = std::move(name);
        lastEntry = static_cast<int>(place);
        return lastEntry;
    }
    return -1;
}

void HiScore::render(SDL_Surface* surface)
{
    text.setPosition(namePosition.x, static_cast<float>(titleY));
    text.print(surface, title + " \n \n");
    for (unsigned place = 0; place < tableSize; ++place)
    {
        const int y = text.cursor.y;
        text.setPosition(rankX, y);
        text.print(surface, static_cast<int>(place + 1));
        text.setPosition(static_cast<int>(namePosition.x), y);
        text.print(surface, names[place]);
        text.setPosition(scoreX, y);
        text.print(surface, scoreToString(scores[place]));
        text.print(surface, " \n");
    }
}

bool HiScore::isValidName(const std::string& text)
{
    return text.size() == NAME_LENGTH &&
           std::all_of(text.begin(), text.end(), [](const char c) { return c >= 'A' && c <= 'Z'; });
}

bool HiScore::parseScore(const std::string& text, std::uint32_t& score)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    if (!isDigits(digits) || digits.size() > MOST_SCORE_DIGITS)
        return false;
    const std::uint64_t value = std::stoull(digits);
    if (negative)
    {
        if (value == 0 || value > LARGEST_LEGACY_NEGATIVE)
            return false;
        score = static_cast<std::uint32_t>(SCORE_RANGE - value);
        return true;
    }
    if (value >= SCORE_RANGE)
        return false;
    score = static_cast<std::uint32_t>(value);
    return true;
}

std::string HiScore::scoreToString(const std::uint32_t& score)
{
    return std::to_string(score);
}

// Every line written holds a NUL. Older builds could store a seed byte of
// 10, a line feed, which splits each line after its scrambled bytes and
// leaves the NUL that ends it alone at the start of the next; the two
// halves are joined again, and the line feed between them is the seed.
std::vector<std::string> HiScore::scrambledLines() const
{
    std::vector<std::string> joined;
    for (std::size_t index = 0; index < doc.lines.size(); ++index)
    {
        const std::string& line = doc.lines[index];
        if (index + 1 < doc.lines.size() && isFirstHalf(line, doc.lines[index + 1]))
            joined.push_back(line + doc.lines[++index]);
        else
            joined.push_back(line);
    }
    return joined;
}

std::vector<std::string> HiScore::decodedLines()
{
    const std::vector<std::string> scrambled = scrambledLines();
    const std::size_t count = std::min<std::size_t>(scrambled.size(), 2 * tableSize + 1);
    std::vector<std::string> plain;
    for (std::size_t index = 0; index < count; ++index)
        plain.push_back(encryption.decryptBuffer(scrambled[index]));
    return plain;
}

// Fills the table with the places that read back whole, best first (equal
// scores in file order), and the default entry below them; returns how
// many were kept, and leaves the table alone when none was.
int HiScore::keepValidPlaces(const std::vector<std::string>& plain)
{
    std::vector<Place> kept;
    for (std::size_t place = 0; place < tableSize && tableSize + place < plain.size(); ++place)
    {
        Place candidate{plain[place], 0};
        if (isValidName(candidate.name) && parseScore(plain[tableSize + place], candidate.score))
            kept.push_back(candidate);
    }
    if (kept.empty())
        return 0;
    std::stable_sort(kept.begin(), kept.end(), [](const Place& a, const Place& b) { return a.score > b.score; });
    initialiseTables();
    for (std::size_t place = 0; place < kept.size(); ++place)
    {
        names[place] = kept[place].name;
        scores[place] = kept[place].score;
    }
    return static_cast<int>(kept.size());
}

// Files written before the last entry was kept end after the scores and
// leave the last entry as it was.
bool HiScore::readLastEntry(const std::vector<std::string>& plain)
{
    const std::size_t line = 2 * tableSize;
    if (line >= plain.size())
        return true;
    std::uint32_t entry = 0;
    const bool valid = isDigits(plain[line]) && parseScore(plain[line], entry) && entry < tableSize;
    lastEntry = valid ? static_cast<int>(entry) : 0;
    return valid;
}

int HiScore::loadScores(const std::string& fileName)
{
    doc.clear();
    std::string bytes;
    if (PlayerFiles::load(WHAT, fileName, LONGEST_FILE, bytes, "a new table is started") != TARNIK_OK)
        return TARNIK_FILE_NOT_FOUND;
    doc.load(TextDoc::linesOf(bytes));
    if (doc.lines.empty())
        return TARNIK_FILE_NOT_FOUND;
    const std::vector<std::string> plain = decodedLines();
    const int kept = keepValidPlaces(plain);
    if (kept == 0)
    {
        PlayerFiles::tell(WHAT, fileName, "is damaged: no place could be read; a new table is started");
        return TARNIK_FILE_NOT_FOUND;
    }
    const bool lastEntryRead = readLastEntry(plain);
    if (static_cast<unsigned>(kept) < tableSize || !lastEntryRead)
        PlayerFiles::tell(WHAT, fileName,
                          "is damaged: " + std::to_string(kept) + " of " + std::to_string(tableSize) +
                              " places kept");
    return TARNIK_OK;
}

int HiScore::saveScores(const std::string& fileName)
{
    doc.clear();
    for (const std::string& name : names)
        doc.append(encryption.encryptBuffer(name));
    for (const std::uint32_t score : scores)
        doc.append(encryption.encryptBuffer(scoreToString(score)));
    doc.append(encryption.encryptBuffer(StringUtility::intToString(lastEntry)));
    return PlayerFiles::save(WHAT, fileName, doc.text(), "");
}

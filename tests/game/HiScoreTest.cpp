/*
 * Tests for the ten-place high-score table: entering a new score, saving and loading the scrambled
 * score file, and handling damaged or unwritable files. A file holds twenty-one scrambled lines
 * joined by line feeds: ten names, ten decimal scores, then the place of the last entry. The
 * helpers either fill a table directly or build file bytes, either through the game's Encryption
 * or by an independent scrambler that follows the format. The loaded tables are then held to the
 * shape and entry checks below. Each file-writing test runs in its own TempDir, and stderr is
 * captured to check what the game reports.
 */
#include "game/HiScore.h"

#include "engine/core/ErrorHandler.h"
#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Scores = std::vector<std::uint32_t>;
using Names = std::vector<std::string>;

// A file committed with the sources that gives the expected bytes for the constants below.
const std::string FIXTURE = std::string(QUINTAVEL_SOURCE_DIR) + "/tests/game/fixtures/scores-seed-minus77.scr";
// The table in the fixture, written by tests/e2e/scorefile.py (an
// implementation of glibc's rand() and the scrambler of its own):
//   cd tests/e2e && /usr/bin/python3 -c "import scorefile; open('../game/fixtures/scores-seed-minus77.scr',
//   'wb').write(scorefile.write_table(NAMES, SCORES, 5, -77))"
const Names FIXTURE_NAMES = {"QVL", "ZAP", "CEO", "ABC", "ZZZ", "MOD", "AAA", "XYZ", "SDL", "AAA"};
// The scores include both ends of the 32-bit range, 2^31, a tie at 5000 and a zero.
const Scores FIXTURE_SCORES = {4294967295u, 2147483648u, 1234567, 99999, 5000, 5000, 450, 10, 1, 0};
const int FIXTURE_LAST_ENTRY = 5;
const signed char FIXTURE_SEED = -77;

// The fields are set directly, bypassing nameEntry, so a test can start from any table, sorted or
// not.
void setTable(HiScore& table, const Names& names, const Scores& scores, const int& lastEntry = 0)
{
    table.names = names;
    table.scores = scores;
    table.lastEntry = lastEntry;
}

// The file is read in binary so that NULs and high bytes come through unchanged. A missing file
// yields an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A score file of the given plain lines, scrambled with one seed.
std::string scrambledFile(const std::vector<std::string>& plainLines, const signed char& seed = 33)
{
    // One Encryption object per file, so every line is scrambled under the same seed, as in a
    // saved file.
    Encryption encryption(seed);
    std::string bytes;
    for (std::size_t i = 0; i < plainLines.size(); ++i)
        bytes += (i > 0 ? "\n" : "") + encryption.encryptBuffer(plainLines[i]);
    return bytes;
}

// The order of the lines gives the indices the damage cases use: 0..9 are names, 10..19 their
// scores, and 20 the last entry. For example, l[1] is FEB's name and l[11] is its score.
std::vector<std::string> plainLinesOf(const Names& names, const Scores& scores, const std::string& lastEntry)
{
    std::vector<std::string> lines = names;
    for (const std::uint32_t score : scores)
        lines.push_back(std::to_string(score));
    lines.push_back(lastEntry);
    return lines;
}

// A score file as any build of the game may have written it, scrambled
// here straight from the format rather than through the game's code: each
// plain line offset byte by byte by rand() % 129 replayed from
// srand(seed) (glibc's sequence, which RandomGenerator gives), brought
// into 1..255, then the seed byte and a NUL; the lines joined by line
// feeds, none after the last.
std::string independentlyScrambled(const std::vector<std::string>& plainLines, const signed char& seed)
{
    // The result is built only from the format, so it can check the game's loader against files
    // that the game itself could not write today, such as those with seeds 0 or 10.
    std::string bytes;
    for (std::size_t i = 0; i < plainLines.size(); ++i)
    {
        if (i > 0)
            bytes += '\n';
        // The generator is seeded again for each line, which is why equal lines scramble equally.
        // The seed is sign-extended first: -77 becomes int -77, then the unsigned value
        // 4294967219.
        RandomGenerator rand(static_cast<unsigned>(static_cast<int>(seed)));
        for (const char plain : plainLines[i])
        {
            int scrambled = 0;
            do
            {
                // The character, taken as signed, plus an offset from 0 to 128.
                scrambled = static_cast<signed char>(plain) + rand.next() % 129;
                while (scrambled < 0)
                    scrambled += 256;
                // This keeps 256 rather than folding it to 0, so that the loop condition below
                // catches both and draws again.
                while (scrambled > 256)
                    scrambled -= 256;
            } while (scrambled == 0 || scrambled == 256);
            bytes += static_cast<char>(scrambled);
        }
        // Each line ends in the seed byte and a NUL.
        bytes += static_cast<char>(seed);
        bytes += '\0';
    }
    return bytes;
}

// What a loaded table must always be: ten names of three capital letters
// and scores from best to worst.
void expectWellFormed(const HiScore& table)
{
    ASSERT_EQ(table.names.size(), 10u);
    ASSERT_EQ(table.scores.size(), 10u);
    for (const std::string& name : table.names)
    {
        EXPECT_EQ(name.size(), 3u) << name;
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](const char c) { return c >= 'A' && c <= 'Z'; }))
            << name;
    }
    // Scores must not increase from first place to last; the check reads them in reverse and tests
    // for ascending order.
    EXPECT_TRUE(std::is_sorted(table.scores.rbegin(), table.scores.rend()));
    EXPECT_GE(table.lastEntry, 0);
    // The last entry must be a place in the table, 0 to 9.
    EXPECT_LT(table.lastEntry, 10);
}

// Every place holds one of the file's entries or the default one.
void expectOnlyEntriesOf(const HiScore& table, const Names& names, const Scores& scores)
{
    for (std::size_t place = 0; place < table.names.size(); ++place)
    {
        // An AAA entry with a score of 0 is the default entry, which fills any place a file did
        // not supply.
        bool known = table.names[place] == "AAA" && table.scores[place] == 0;
        for (std::size_t k = 0; k < names.size(); ++k)
            known = known || (table.names[place] == names[k] && table.scores[place] == scores[k]);
        EXPECT_TRUE(known) << "place " << place << ": " << table.names[place] << " " << table.scores[place];
    }
}

// A new score goes below every score equal to or better than it, the last place drops off, and
// lastEntry becomes the new place.
TEST(HiScore, NameEntryPutsTheEntryBelowEqualAndBetterScores)
{
    const Names abc = {"AAA", "BBB", "CCC", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"};
    const struct
    {
        const char* what;
        Scores scores;
        Names names;
        unsigned newScore;
        Scores expectedScores;
        Names expectedNames;
        // When the score does not get in, the table is unchanged and lastEntry keeps the preset 4,
        // as the last two cases show.
        int expectedLastEntry;
    } cases[] = {
        {"fresh table", Scores(10, 0), Names(10, "AAA"), 120, {120, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"NEW", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"}, 0},
        {"between", {500, 400, 300, 0, 0, 0, 0, 0, 0, 0}, abc, 450, {500, 450, 400, 300, 0, 0, 0, 0, 0, 0},
         {"AAA", "NEW", "BBB", "CCC", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"}, 1},
        {"equal goes below", {500, 400, 300, 0, 0, 0, 0, 0, 0, 0}, abc, 400, {500, 400, 400, 300, 0, 0, 0, 0, 0, 0},
         {"AAA", "BBB", "NEW", "CCC", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"}, 2},
        {"older ties keep their order", {500, 400, 400, 300, 0, 0, 0, 0, 0, 0},
         {"AAA", "BBB", "CCC", "DDD", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"}, 450,
         {500, 450, 400, 400, 300, 0, 0, 0, 0, 0},
         {"AAA", "NEW", "BBB", "CCC", "DDD", "AAA", "AAA", "AAA", "AAA", "AAA"}, 1},
        {"last place drops out", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "JJJ"}, 11, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2},
         {"NEW", "AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III"}, 0},
        {"into the last place", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "JJJ"}, 2, {10, 9, 8, 7, 6, 5, 4, 3, 2, 2},
         {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "NEW"}, 9},
        {"equal to the last place stays out", Scores(10, 100), Names(10, "ZZZ"), 100, Scores(10, 100),
         Names(10, "ZZZ"), 4},
        {"zero stays out", Scores(10, 0), Names(10, "AAA"), 0, Scores(10, 0), Names(10, "AAA"), 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HiScore table;
        // The preset lastEntry of 4 is a marker: it only changes when the entry is placed.
        setTable(table, c.names, c.scores, 4);
        table.nameEntry("NEW", c.newScore);
        EXPECT_EQ(table.scores, c.expectedScores);
        EXPECT_EQ(table.names, c.expectedNames);
        EXPECT_EQ(table.lastEntry, c.expectedLastEntry);
    }
}

// On a fresh table of zeros, each 50 goes below the earlier ones: places 0, 1 and 2 in order of
// arrival.
TEST(HiScore, EqualScoresOnAFreshTableFillPlacesInOrderOfArrival)
{
    HiScore table;
    const Names arrivals = {"ONE", "TWO", "THR"};
    for (std::size_t i = 0; i < arrivals.size(); ++i)
    {
        table.nameEntry(arrivals[i], 50);
        EXPECT_EQ(table.lastEntry, static_cast<int>(i));
    }
    EXPECT_EQ(Names(table.names.begin(), table.names.begin() + 4), (Names{"ONE", "TWO", "THR", "AAA"}));
}

TEST(HiScore, SavedTableLoadsBackWhole)
{
    TempDir folder;
    HiScore saved;
    setTable(saved, {"QVL", "ZZZ", "AAA", "ABC", "MOD", "XYZ", "CEO", "ZAP", "SDL", "AAA"},
             {4294967295u, 2147483648u, 2147483647u, 777777, 5000, 5000, 12, 10, 9, 0}, 9);
    ASSERT_EQ(saved.saveScores(folder.file("scores.scr")), TARNIK_OK);
    // Only the target file remains after the save, so nothing else is left beside it.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"scores.scr"}));

    HiScore loaded;
    testing::internal::CaptureStderr();
    EXPECT_EQ(loaded.loadScores(folder.file("scores.scr")), TARNIK_OK);
    // A whole file loads without a word on stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(loaded.names, saved.names);
    EXPECT_EQ(loaded.scores, saved.scores);
    EXPECT_EQ(loaded.lastEntry, 9);
}

// The scrambler replays its offsets from the file's seed byte on a
// generator of its own: the game's sequence goes on as if the file had
// never been read or written.
TEST(HiScore, ReadingOrWritingTheFileLeavesTheGamesSequenceAlone)
{
    // This compares the global sequence, draw by draw, with a generator freshly seeded the same
    // way.
    const auto expectUntouchedSince = [](const int& seed) {
        RandomGenerator fresh(static_cast<unsigned>(seed));
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(Random::generator().next(), fresh.next()) << "draw " << n;
    };
    Random::setSeed(808);
    HiScore loaded;
    ASSERT_EQ(loaded.loadScores(FIXTURE), TARNIK_OK);
    expectUntouchedSince(808);

    Random::setSeed(909);
    TempDir folder;
    // The seed is set to the fixture's before saving; the check after shows that the write itself
    // drew nothing from the game's sequence.
    ASSERT_EQ(loaded.encryption.setSeed(FIXTURE_SEED), TARNIK_OK);
    ASSERT_EQ(loaded.saveScores(folder.file("scores.scr")), TARNIK_OK);
    expectUntouchedSince(909);
}

// The bytes of the format are fixed: players' files must keep loading.
TEST(HiScore, FileWithAFixedSeedIsTheCommittedFixtureByteForByte)
{
    const std::string golden = readFile(FIXTURE);
    ASSERT_FALSE(golden.empty());
    TempDir folder;
    HiScore table;
    ASSERT_EQ(table.encryption.setSeed(FIXTURE_SEED), TARNIK_OK);
    setTable(table, FIXTURE_NAMES, FIXTURE_SCORES, FIXTURE_LAST_ENTRY);

    ASSERT_EQ(table.saveScores(folder.file("scores.scr")), TARNIK_OK);
    // The saved bytes must equal the committed fixture exactly.
    EXPECT_EQ(folder.read("scores.scr"), golden);

    HiScore loaded;
    ASSERT_EQ(loaded.loadScores(FIXTURE), TARNIK_OK);
    EXPECT_EQ(loaded.names, FIXTURE_NAMES);
    EXPECT_EQ(loaded.scores, FIXTURE_SCORES);
    EXPECT_EQ(loaded.lastEntry, FIXTURE_LAST_ENTRY);
}

// Older builds could store a seed byte of 0, which ends each line in two
// NULs, or of 10, a line feed that splits each line in two; the oldest
// wrote no last entry and stored scores from 2^31 up as negative numbers.
TEST(HiScore, FilesOfEverySeedAndFormReadBackExactly)
{
    // In the oldest form, 4294967295 and 2147483648 were stored as -1 and -2147483648, their
    // signed 32-bit readings, as negativeScores shows.
    const Scores scores = {4294967295u, 2147483648u, 2147483647u, 99999, 5000, 5000, 450, 10, 1, 0};
    const Names names = {"QVL", "ZAP", "CEO", "ABC", "ZZZ", "MOD", "AAA", "XYZ", "SDL", "AAA"};
    const std::vector<std::string> todaysScores = {"4294967295", "2147483648", "2147483647", "99999", "5000",
                                                   "5000",       "450",        "10",         "1",     "0"};
    const std::vector<std::string> negativeScores = {"-1",   "-2147483648", "2147483647", "99999", "5000",
                                                     "5000", "450",         "10",         "1",     "0"};
    const int savedLastEntry = 7;
    // Different values for the saved and the previous last entry show whether the file's line was
    // used. Files without that line must leave the previous value.
    const int previousLastEntry = 3;
    const struct
    {
        const char* what;
        const std::vector<std::string>& scoreLines;
        bool withLastEntry;
    } forms[] = {
        {"today's scores", todaysScores, true},
        {"negative scores", negativeScores, true},
        {"today's scores, no last entry", todaysScores, false},
        {"negative scores, no last entry", negativeScores, false},
    };
    // 0 and 10 are seeds that only older builds could store; the others include both ends of the
    // signed range.
    const signed char seeds[] = {0, 10, 13, 26, 127, -1, -128};

    // The scrambler agrees with a file the game wrote.
    std::vector<std::string> fixtureLines = FIXTURE_NAMES;
    for (const std::uint32_t score : FIXTURE_SCORES)
        fixtureLines.push_back(std::to_string(score));
    fixtureLines.push_back(std::to_string(FIXTURE_LAST_ENTRY));
    // The independent scrambler is checked against the fixture first, so the files it makes below
    // are trusted to be in the game's format.
    ASSERT_EQ(independentlyScrambled(fixtureLines, FIXTURE_SEED), readFile(FIXTURE));

    for (const signed char seed : seeds)
        for (const auto& form : forms)
        {
            SCOPED_TRACE(testing::Message() << "seed " << int(seed) << ", " << form.what);
            std::vector<std::string> lines = names;
            lines.insert(lines.end(), form.scoreLines.begin(), form.scoreLines.end());
            if (form.withLastEntry)
                lines.push_back(std::to_string(savedLastEntry));
            TempDir folder;
            HiScore table;
            table.lastEntry = previousLastEntry;

            testing::internal::CaptureStderr();
            // folder.write stores the bytes and returns the path, which is handed straight to the
            // loader.
            const int code = table.loadScores(folder.write("scores.scr", independentlyScrambled(lines, seed)));
            const std::string said = testing::internal::GetCapturedStderr();

            EXPECT_EQ(code, TARNIK_OK);
            EXPECT_EQ(said, "");
            EXPECT_EQ(table.names, names);
            EXPECT_EQ(table.scores, scores);
            // Every form must load the same names and scores, silently. Only the last entry
            // depends on whether the file had its line.
            EXPECT_EQ(table.lastEntry, form.withLastEntry ? savedLastEntry : previousLastEntry);
        }
}

TEST(HiScore, DamagedFilesKeepOnlyTheirValidPlaces)
{
    const Names names = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT"};
    const Scores scores = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
    const auto fileWith = [&](const std::function<void(std::vector<std::string>&)>& damage) {
        std::vector<std::string> lines = plainLinesOf(names, scores, "3");
        damage(lines);
        return scrambledFile(lines);
    };
    // The preset table of PRE entries with a score of 7 and lastEntry 6 shows which cases leave
    // the table untouched.
    const Names presetNames(10, "PRE");
    const Scores presetScores(10, 7);
    // When one entry is rejected, the rest move up and the default AAA/0 fills the last place.
    const Names keptWithoutFeb = {"JAN", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "AAA"};
    const Scores keptWithoutFebScores = {900, 700, 600, 500, 400, 300, 200, 100, 50, 0};
    const struct
    {
        const char* what;
        std::string bytes;
        int expectedCode;
        Names expectedNames; // empty: the preset table is left
        Scores expectedScores;
        int expectedLastEntry;
        bool reportsDamage;
    } cases[] = {
        {"whole", fileWith([](auto&) {}), TARNIK_OK, names, scores, 3, false},
        {"carriage returns after the lines", [&] {
             std::string bytes = fileWith([](auto&) {});
             // The search restarts two places on, past the inserted carriage return and its line
             // feed, so each line feed gets exactly one.
             for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 2))
                 bytes.insert(at, "\r");
             return bytes;
         }(), TARNIK_OK, names, scores, 3, false},
        {"empty file", "", TARNIK_FILE_NOT_FOUND, {}, {}, 6, false},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), TARNIK_FILE_NOT_FOUND, {}, {}, 6, true},
        {"plain text", "JAN\nFEB\n900\n800\n0", TARNIK_FILE_NOT_FOUND, {}, {}, 6, true},
        {"only the names", fileWith([](auto& l) { l.resize(10); }), TARNIK_FILE_NOT_FOUND, {}, {}, 6, true},
        {"no last entry", fileWith([](auto& l) { l.resize(20); }), TARNIK_OK, names, scores, 6, false},
        {"half the scores", fileWith([](auto& l) { l.resize(15); }), TARNIK_OK,
         {"JAN", "FEB", "MAR", "APR", "MAY", "AAA", "AAA", "AAA", "AAA", "AAA"},
         {900, 800, 700, 600, 500, 0, 0, 0, 0, 0}, 6, true},
        {"empty score", fileWith([](auto& l) { l[11] = ""; }), TARNIK_OK, keptWithoutFeb,
         keptWithoutFebScores, 3, true},
        {"lower-case name", fileWith([](auto& l) { l[1] = "feb"; }), TARNIK_OK, keptWithoutFeb, keptWithoutFebScores,
         3, true},
        {"four-letter name", fileWith([](auto& l) { l[1] = "FEBR"; }), TARNIK_OK, keptWithoutFeb,
         keptWithoutFebScores, 3, true},
        {"score with letters", fileWith([](auto& l) { l[11] = "8O0"; }), TARNIK_OK, keptWithoutFeb,
         keptWithoutFebScores, 3, true},
        {"score beyond 32 bits", fileWith([](auto& l) { l[11] = "4294967296"; }), TARNIK_OK, keptWithoutFeb,
         keptWithoutFebScores, 3, true},
        {"eleven digits", fileWith([](auto& l) { l[11] = "00000000800"; }), TARNIK_OK, keptWithoutFeb,
         keptWithoutFebScores, 3, true},
        {"older negative score", fileWith([](auto& l) { l[11] = "-1"; }), TARNIK_OK,
         {"FEB", "JAN", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT"},
         {4294967295u, 900, 700, 600, 500, 400, 300, 200, 100, 50}, 3, false},
        {"minus zero", fileWith([](auto& l) { l[11] = "-0"; }), TARNIK_OK, keptWithoutFeb, keptWithoutFebScores, 3,
         true},
        {"scores out of order", fileWith([](auto& l) { std::swap(l[10], l[19]); }), TARNIK_OK,
         {"OCT", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "JAN"},
         {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 3, false},
        {"name and score swapped", fileWith([](auto& l) { std::swap(l[1], l[11]); }), TARNIK_OK, keptWithoutFeb,
         keptWithoutFebScores, 3, true},
        {"last entry out of range", fileWith([](auto& l) { l[20] = "10"; }), TARNIK_OK, names, scores, 0, true},
        {"last entry negative", fileWith([](auto& l) { l[20] = "-1"; }), TARNIK_OK, names, scores, 0, true},
        {"the out-of-range message as lines", fileWith([](auto& l) {
             l.resize(12);
             l.push_back("Tarnik says: Array out of bounds. Invalid index.\n");
         }), TARNIK_OK, {"JAN", "FEB", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"},
         {900, 800, 0, 0, 0, 0, 0, 0, 0, 0}, 6, true},
        {"a line starting with NUL", fileWith([](auto&) {}).insert(0, std::string("\0", 1)), TARNIK_OK,
         {"FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "AAA"},
         {800, 700, 600, 500, 400, 300, 200, 100, 50, 0}, 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempDir folder;
        HiScore table;
        setTable(table, presetNames, presetScores, 6);

        testing::internal::CaptureStderr();
        EXPECT_EQ(table.loadScores(folder.write("scores.scr", c.bytes)), c.expectedCode);
        const std::string said = testing::internal::GetCapturedStderr();

        // An empty expected list means the preset must be left as it was.
        EXPECT_EQ(table.names, c.expectedNames.empty() ? presetNames : c.expectedNames);
        EXPECT_EQ(table.scores, c.expectedScores.empty() ? presetScores : c.expectedScores);
        EXPECT_EQ(table.lastEntry, c.expectedLastEntry);
        EXPECT_EQ(said.empty(), !c.reportsDamage) << said;
        // Any damage report takes at most one line.
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1);
    }
}

TEST(HiScore, EveryTruncationOfARealFileLoadsWithoutGarbage)
{
    const std::string whole = readFile(FIXTURE);
    ASSERT_FALSE(whole.empty());
    // Every prefix of the fixture, from empty to whole, must load or be refused, never leaving a
    // malformed table or an entry the file did not hold.
    for (std::size_t length = 0; length <= whole.size(); ++length)
    {
        SCOPED_TRACE(length);
        TempDir folder;
        HiScore table;
        testing::internal::CaptureStderr();
        const int code = table.loadScores(folder.write("scores.scr", whole.substr(0, length)));
        testing::internal::GetCapturedStderr();

        EXPECT_TRUE(code == TARNIK_OK || code == TARNIK_FILE_NOT_FOUND);
        expectWellFormed(table);
        expectOnlyEntriesOf(table, FIXTURE_NAMES, FIXTURE_SCORES);
    }
}

TEST(HiScore, FlippedBytesLoadWithoutGarbage)
{
    const std::string whole = readFile(FIXTURE);
    ASSERT_FALSE(whole.empty());
    // Every byte is damaged with four masks, including flipping all its bits. Only the shape of
    // the result is checked, not which entries survive.
    for (std::size_t at = 0; at < whole.size(); ++at)
        for (const unsigned char mask : {0x01, 0x10, 0x80, 0xff})
        {
            SCOPED_TRACE(testing::Message() << "byte " << at << " mask " << int(mask));
            std::string damaged = whole;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            TempDir folder;
            HiScore table;
            testing::internal::CaptureStderr();
            table.loadScores(folder.write("scores.scr", damaged));
            testing::internal::GetCapturedStderr();
            expectWellFormed(table);
        }
}

TEST(HiScore, MissingFileLeavesTheTable)
{
    TempDir folder;
    HiScore table;
    setTable(table, Names(10, "XYZ"), Scores(10, 3), 2);
    EXPECT_EQ(table.loadScores(folder.file("scores.scr")), TARNIK_FILE_NOT_FOUND);
    // A folder given as the file is refused like a missing file, and the table is left as it was.
    EXPECT_EQ(table.loadScores(folder.path), TARNIK_FILE_NOT_FOUND);
    EXPECT_EQ(table.names, Names(10, "XYZ"));
    EXPECT_EQ(table.scores, Scores(10, 3));
    EXPECT_EQ(table.lastEntry, 2);
}

// Nothing is there to keep at the path written: no old file is claimed.
TEST(HiScore, FailedSaveKeepsTheOldFile)
{
    const struct
    {
        const char* what;
        std::function<std::string(TempDir&)> prepareAndName; // returns the file to save to
    } cases[] = {
        {"the table is a folder", [](TempDir& folder) {
             std::filesystem::create_directory(folder.file("table"));
             std::ofstream(folder.file("table/keep")) << "x";
             // The target is the folder, which holds a file of its own so that it is not empty.
             return folder.file("table");
         }},
        {"its folder's name is taken by a file", [](TempDir& folder) { return folder.file("scores.scr/scores.scr"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const std::string old = readFile(FIXTURE);
        folder.write("scores.scr", old);
        const std::string target = c.prepareAndName(folder);
        HiScore table;
        table.nameEntry("NEW", 99);

        testing::internal::CaptureStderr();
        EXPECT_EQ(table.saveScores(target), TARNIK_UNABLE_TO_SAVE);
        const std::string said = testing::internal::GetCapturedStderr();

        // The earlier file must be unchanged, and the one-line message must give its reason in
        // parentheses without speaking of an old file.
        EXPECT_EQ(folder.read("scores.scr"), old);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("cannot be written ("), std::string::npos) << said;
        EXPECT_EQ(said.find("old file"), std::string::npos) << said;
    }
}

TEST(HiScore, SaveStoppedByAFullDiskKeepsTheOldFileAndLeavesNoTemporary)
{
    TempDir folder;
    const std::string old = readFile(FIXTURE);
    folder.write("scores.scr", old);
    HiScore table;
    table.nameEntry("NEW", 99);

    int code = TARNIK_OK;
    testing::internal::CaptureStderr();
    {
        // The limit holds only inside this block and is lifted before anything else runs.
        const FileSizeLimit diskFullAfter(40);
        code = table.saveScores(folder.file("scores.scr"));
    }
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, TARNIK_UNABLE_TO_SAVE);
    EXPECT_EQ(folder.read("scores.scr"), old);
    // Only scores.scr is left in the folder, so the interrupted save leaves no partial file beside
    // it.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"scores.scr"}));
    // The limit cuts the line said too (PlayerFilesTest reads it whole).
    EXPECT_NE(said.find("high-score table"), std::string::npos) << said;

    // With the limit gone, the same table saves, and it loads back with the new entry first.
    EXPECT_EQ(table.saveScores(folder.file("scores.scr")), TARNIK_OK);
    HiScore loaded;
    ASSERT_EQ(loaded.loadScores(folder.file("scores.scr")), TARNIK_OK);
    EXPECT_EQ(loaded.names[0], "NEW");
}

TEST(HiScore, BoundariesPlaceRanksNamesScoresAndTitle)
{
    // The expected numbers fit rankX = x + w/10, titleY = y + h/10 and scoreX = x + 7w/10. For
    // example, the second area gives 10 + 10 = 20, 20 + 5 = 25 and 10 + 70 = 80.
    const struct
    {
        SDL_Rect area;
        int rankX, titleY, scoreX;
        float nameX;
    } cases[] = {
        {{0, 0, 320, 240}, 32, 24, 224, 96.0f},
        {{10, 20, 100, 50}, 20, 25, 80, 30.0f},
    };
    for (const auto& c : cases)
    {
        HiScore table;
        table.setBoundaries(c.area);
        EXPECT_EQ(table.rankX, c.rankX);
        EXPECT_EQ(table.titleY, c.titleY);
        EXPECT_EQ(table.scoreX, c.scoreX);
        EXPECT_EQ(table.namePosition.x, c.nameX);
        // The text area's x boundary is expected to equal the area's width.
        EXPECT_EQ(table.text.boundaries.x, c.area.w);
    }
}
} // namespace

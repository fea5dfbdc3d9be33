#include "game/ReplayShelf.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
const std::size_t PLACES = 10;

// A game told apart by its seed, with the name and score of a place.
ReplayFile game(const std::uint32_t& seed, const std::string& name, const std::int32_t& score)
{
    ReplayFile file;
    file.programVersion = "test";
    file.seed = seed;
    file.creatureType = 1;
    file.ending = ENDING_DIED;
    file.finalScore = score;
    file.name = name;
    return file;
}

// The seed of the game at each place, 0 for none (or none of its own).
std::vector<std::uint32_t> seedsAtThePlaces(const ReplayShelf& shelf)
{
    std::vector<std::uint32_t> seeds;
    for (std::size_t place = 0; place < PLACES; ++place)
    {
        ReplayFile file;
        seeds.push_back(file.load(shelf.placePath(place)) == TARNIK_OK ? file.seed : 0u);
    }
    return seeds;
}

class ReplayShelfTest : public ::testing::Test
{
protected:
    void SetUp() override { Tarnik::setApplicationName("Quintavel"); }

    std::string folder() const { return scratch.file("replays"); }

    TempDir scratch;
};

// A new entry at a place pushes the places below it down one, and their
// replays go with them; the one pushed off the table loses its replay.
// Seeds 1 to 10 are the games of places 1 to 10 before, every one of them
// of the same name and score, so only the table's shift tells them apart;
// 99 is the new one.
TEST_F(ReplayShelfTest, PlacesMoveDownWithTheTable)
{
    enum Written
    {
        AT_ONCE,
        LATER, // the first write of the table failed, a later one did not
        NEVER
    };
    struct Case
    {
        const char* name;
        std::set<std::size_t> placesWithAReplay;
        std::size_t newPlace;
        Written tableWritten;
        std::vector<std::uint32_t> after;
    };
    const std::vector<std::uint32_t> before = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const Case cases[] = {
        {"a new best", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, AT_ONCE, {99, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"in the middle", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, AT_ONCE, {1, 2, 3, 99, 4, 5, 6, 7, 8, 9}},
        {"the last place", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, AT_ONCE, {1, 2, 3, 4, 5, 6, 7, 8, 9, 99}},
        {"a place without a replay moves down as none", {0, 1, 2, 3, 5, 6, 7, 8, 9}, 2, AT_ONCE,
         {1, 2, 99, 3, 4, 0, 6, 7, 8, 9}},
        {"a table without replays", {}, 4, AT_ONCE, {0, 0, 0, 0, 99, 0, 0, 0, 0, 0}},
        {"a table not written keeps its replays", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, NEVER, before},
        {"a table written later moves them then", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, LATER,
         {1, 2, 3, 99, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder());
        ReplayShelf shelf(folder());
        for (const std::size_t place : c.placesWithAReplay)
        {
            std::filesystem::create_directories(folder());
            ASSERT_EQ(game(place + 1, "OLD", 1000).save(shelf.placePath(place)), TARNIK_OK);
        }
        ASSERT_EQ(shelf.keepLastGame(game(99, "", 500)), TARNIK_OK);

        if (c.tableWritten != AT_ONCE)
        {
            shelf.nameEntered("NEW", 500);
            EXPECT_EQ(seedsAtThePlaces(shelf), before) << "nothing moves before the table does";
        }
        if (c.tableWritten != NEVER)
            shelf.placeTaken("NEW", 500, c.newPlace, PLACES);

        EXPECT_EQ(seedsAtThePlaces(shelf), c.after);
        ReplayFile last;
        ASSERT_EQ(last.load(shelf.lastGamePath()), TARNIK_OK);
        EXPECT_EQ(last.seed, 99u);
        EXPECT_EQ(last.name, "NEW") << "the last game has its name, written or not";
        EXPECT_EQ(shelf.holdsLastGame(), c.tableWritten == NEVER) << "a game not placed waits for the table";
    }
}

// Only the game that ended last, by the creature's death, with the score
// entered, takes a place.
TEST_F(ReplayShelfTest, NothingButTheLastGameWithItsOwnScoreTakesAPlace)
{
    ReplayShelf shelf(folder());
    shelf.placeTaken("NEW", 500, 0, PLACES);
    EXPECT_FALSE(std::filesystem::exists(shelf.placePath(0))) << "no game ended in this run";

    ReplayFile quit = game(6, "", 500);
    quit.ending = ENDING_QUIT_TO_TITLE;
    ASSERT_EQ(shelf.keepLastGame(quit), TARNIK_OK);
    shelf.placeTaken("NEW", 500, 0, PLACES);
    EXPECT_FALSE(std::filesystem::exists(shelf.placePath(0))) << "a game left for the title";

    ASSERT_EQ(shelf.keepLastGame(game(5, "", 500)), TARNIK_OK);
    shelf.forgetLastGame();
    shelf.placeTaken("NEW", 500, 0, PLACES);
    EXPECT_FALSE(std::filesystem::exists(shelf.placePath(0))) << "a game too long to keep came after it";

    ASSERT_EQ(shelf.keepLastGame(game(7, "", 500)), TARNIK_OK);
    shelf.placeTaken("NEW", 501, 0, PLACES);
    EXPECT_FALSE(std::filesystem::exists(shelf.placePath(0))) << "another score";
    EXPECT_TRUE(shelf.holdsLastGame());

    shelf.placeTaken("NEW", 500, 0, PLACES);
    shelf.placeTaken("TWO", 500, 1, PLACES);
    EXPECT_EQ(seedsAtThePlaces(shelf), (std::vector<std::uint32_t>{7, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
        << "a game takes one place, once";
}

TEST_F(ReplayShelfTest, ThePageListsTheLastGameAndThePlacesThatHaveTheirOwnReplay)
{
    ReplayShelf shelf(folder());
    const std::vector<std::string> names = {"AMY", "BOB", "CAT", "DAN", "EVE", "AAA", "AAA", "AAA", "AAA", "AAA"};
    const std::vector<std::uint32_t> scores = {9000, 4500, 1200, 40, 30, 0, 0, 0, 0, 0};
    ASSERT_EQ(shelf.keepLastGame(game(1, "", 30)), TARNIK_OK);
    ASSERT_EQ(game(2, "AMY", 9000).save(shelf.placePath(0)), TARNIK_OK);
    // Left behind by a table that moved on without it.
    ASSERT_EQ(game(3, "ZED", 4500).save(shelf.placePath(1)), TARNIK_OK);
    {
        std::ofstream damaged(shelf.placePath(2), std::ios::binary);
        damaged << "QVRP and then nothing a replay holds";
    }
    std::filesystem::create_directory(shelf.placePath(3));
    ASSERT_EQ(game(4, "EVE", 30).save(shelf.placePath(4)), TARNIK_OK);

    const std::vector<ReplayShelf::Entry> entries = shelf.entries(names, scores);
    ASSERT_EQ(entries.size(), 5u);
    const struct
    {
        const char* label;
        int slot;
        bool playable;
    } expected[] = {
        {"Last game", 0, true}, {"1  AMY  9000", 1, true}, {"3  CAT  1200", 3, false},
        {"4  DAN  40", 4, false}, {"5  EVE  30", 5, true},
    };
    for (std::size_t n = 0; n < entries.size(); ++n)
    {
        SCOPED_TRACE(expected[n].label);
        EXPECT_EQ(entries[n].label, expected[n].label);
        EXPECT_EQ(entries[n].slot, expected[n].slot);
        EXPECT_EQ(entries[n].path, shelf.slotPath(expected[n].slot));
        EXPECT_EQ(entries[n].playable, expected[n].playable);
        EXPECT_EQ(entries[n].problem.empty(), expected[n].playable);
    }
}

// A game recorded with other data would go another way: the page offers
// it as one that cannot be played, as it does a creature it does not know.
// A replay that names no data (an older one) is taken as it is.
TEST_F(ReplayShelfTest, AReplayOfOtherDataOrOfAnUnknownCreatureCannotBePlayed)
{
    const std::uint64_t ours = 0x0123456789ABCDEFull;
    const struct
    {
        const char* what;
        std::uint64_t recordedWith;
        std::uint8_t creature;
        std::uint64_t shelfChecks;
        const char* problem; // "" when playable
    } cases[] = {
        {"the same data", ours, 1, ours, ""},
        {"no data named", 0, 2, ours, ""},
        {"other data", ours + 1, 3, ours, "game data other than this game's"},
        {"other data, unchecked", ours + 1, 3, 0, ""},
        {"an unknown creature", ours, 4, ours, "a creature type"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReplayShelf shelf(folder());
        shelf.dataIdentity = c.shelfChecks;
        ReplayFile last = game(1, "", 30);
        last.dataIdentity = c.recordedWith;
        last.creatureType = c.creature;
        ASSERT_EQ(shelf.keepLastGame(last), TARNIK_OK);
        ReplayFile placed = last;
        placed.name = "AMY";
        placed.finalScore = 9000;
        ASSERT_EQ(placed.save(shelf.placePath(0)), TARNIK_OK);

        const std::vector<ReplayShelf::Entry> entries =
            shelf.entries({"AMY", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"},
                          {9000, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_EQ(entries.size(), 2u);
        for (const ReplayShelf::Entry& entry : entries)
        {
            EXPECT_EQ(entry.playable, std::string(c.problem).empty()) << entry.label;
            EXPECT_NE(entry.problem.find(c.problem), std::string::npos) << entry.problem;
        }
        EXPECT_EQ(ReplayShelf::problemOf(last, c.shelfChecks), entries[0].problem);
    }
}

// Without a folder of the player's, or where the folder cannot be made,
// nothing is kept and nothing breaks; each file that cannot be written is
// said once on standard error.
TEST_F(ReplayShelfTest, AShelfThatCannotBeWrittenKeepsNothing)
{
    ReplayShelf nowhere("");
    testing::internal::CaptureStderr();
    EXPECT_EQ(nowhere.keepLastGame(game(1, "", 10)), TARNIK_UNABLE_TO_SAVE);
    nowhere.placeTaken("NEW", 10, 0, PLACES);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a player without a folder keeps no replays";
    EXPECT_TRUE(nowhere.entries({"NEW"}, {10}).empty());

    // The folder's name is taken by a file.
    scratch.write("replays", "not a folder");
    ReplayShelf blocked(folder());
    testing::internal::CaptureStderr();
    EXPECT_EQ(blocked.keepLastGame(game(1, "", 10)), TARNIK_UNABLE_TO_SAVE);
    blocked.placeTaken("NEW", 10, 0, PLACES);
    const std::string why = " cannot be written (its folder " + folder() + " cannot be made: something else has its name).\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quintavel: replay " + blocked.lastGamePath() + why + "Quintavel: replay " + blocked.placePath(0) + why);
    EXPECT_TRUE(blocked.entries({"NEW"}, {10}).empty());
}
} // namespace

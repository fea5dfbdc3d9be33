/*
 * Tests the game-over screen, which either takes a name for a qualifying score or shows the
 * hi-score table. start hands the state a list of values as the state before it would, with the
 * creature type first and then the score; afterGame and fromTitle are the two shapes seen in play.
 * press feeds one key per frame through handleInput and then update, so a key list is a run of
 * frames. Results are read from scoreScreen, from the score file in the player's folder through
 * savedTable, and from the replay shelf. Some tests change XDG_DATA_HOME and HOME to see where,
 * and whether, the file is written.
 */
#include "game/StateGameover.h"

#include "engine/core/ErrorHandler.h"
#include "game/MyGame.h"
#include "game/QuintavelStates.h"
#include "game/ReplayShelf.h"
#include "tests/game/AfterGameFixture.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
class StateGameoverTest : public AfterGameFixture
{
protected:
    // The state as the engine starts it, with the values handed over.
    std::unique_ptr<StateGameover> start(const std::vector<Variable>& handedOver)
    {
        auto state = std::make_unique<StateGameover>();
        // The values are set before init, which reads them to decide between name entry and the
        // plain table.
        state->variables = handedOver;
        state->setSimpleJoy(pad.get());
        state->init();
        // Cleared after init so a test sees only the requests its own key presses cause.
        state->changeRequested = false;
        return state;
    }

    // After a lost game: type and score.
    std::unique_ptr<StateGameover> afterGame(const int& score) { return start({intValue(1), intValue(score)}); }
    // The title's "Hi-Scores": only the type.
    std::unique_ptr<StateGameover> fromTitle() { return start({intValue(1)}); }

    static Variable intValue(const int& value)
    {
        // A Variable holding only an int, as a state hands one over.
        Variable variable;
        variable.setInt(value);
        return variable;
    }

    // One frame with the key pressed.
    static void press(StateGameover& state, const int& key)
    {
        // Queues the key before handleInput reads it; the update that follows lets the press take
        // effect within the same frame.
        pushKeyDown(key);
        state.handleInput();
        state.update();
    }

    static void press(StateGameover& state, const std::vector<int>& keys)
    {
        for (const int key : keys)
            press(state, key);
    }

    std::string scoreFile() const { return playerFolder() + "/scores.scr"; }

    // A failed load is recorded as a non-fatal failure and an empty table is returned, so the
    // checks that follow still run and report.
    HiScore savedTable() const
    {
        HiScore table;
        EXPECT_EQ(table.loadScores(scoreFile()), TARNIK_OK);
        return table;
    }
};

TEST_F(StateGameoverTest, QualifyingScoreOpensTheNameEntryWithTheLastName)
{
    auto state = afterGame(120);
    // 120 beats the empty table, so the entry opens with "AAA" already typed and 'A' offered.
    EXPECT_TRUE(state->scoreScreen.enteringName);
    EXPECT_EQ(state->scoreScreen.score, 120u);
    EXPECT_EQ(state->scoreScreen.typedName, "AAA");
    EXPECT_EQ(state->scoreScreen.currentLetter, 'A');
    EXPECT_EQ(state->scoreScreen.table.title, "Hi-Scores");
}

TEST_F(StateGameoverTest, PadPicksTheName)
{
    // The offered letter wraps both ways: DOWN from 'A' gives 'Z' and UP from 'Z' gives 'A'. X
    // drops the last typed letter but keeps the offered one. In the B case, three X presses empty
    // the name, UP offers 'B', B types it, two DOWNs go B to A to Z, and B types 'Z', giving "BZ".
    // In the START case, X leaves "AA" and UP offers 'B'; neither START changes anything.
    const int UP = keys::UP, DOWN = keys::DOWN, B = keys::B, X = keys::X, START = keys::START;
    const struct
    {
        const char* what;
        std::vector<int> keys;
        char letter;
        std::string typed;
    } cases[] = {
        {"UP three times from A", {UP, UP, UP}, 'D', "AAA"},
        {"DOWN from A", {DOWN}, 'Z', "AAA"},
        {"UP from Z", {DOWN, UP}, 'A', "AAA"},
        {"X deletes the last letter", {X}, 'A', "AA"},
        {"X on an empty name does nothing", {X, X, X, X, UP}, 'B', ""},
        {"B types the offered letter", {X, X, X, UP, B, DOWN, DOWN, B}, 'Z', "BZ"},
        {"START does nothing during the entry", {X, START, UP, START}, 'B', "AA"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto state = afterGame(120);
        press(*state, c.keys);
        EXPECT_EQ(state->scoreScreen.currentLetter, c.letter);
        EXPECT_EQ(state->scoreScreen.typedName, c.typed);
        EXPECT_TRUE(state->scoreScreen.enteringName);
        EXPECT_FALSE(state->changeRequested);
    }
}

TEST_F(StateGameoverTest, FourthPressStoresTheEntryAndLeavingWritesTheFile)
{
    auto state = afterGame(120);
    const int UP = keys::UP, B = keys::B, X = keys::X;
    // Three X presses empty the name and three UPs offer 'D'. Typing a letter keeps it offered, so
    // each UP after a B moves one letter on, spelling "DEF". The entry stays open until the name
    // is confirmed.
    press(*state, {X, X, X, UP, UP, UP, B, UP, B, UP, B});
    EXPECT_EQ(state->scoreScreen.typedName, "DEF");
    EXPECT_TRUE(state->scoreScreen.enteringName);

    // A fourth B on a full name confirms it and files it with the score at the top of the empty
    // table.
    press(*state, keys::B); // confirms the "OK?"
    EXPECT_FALSE(state->scoreScreen.enteringName);
    EXPECT_EQ(state->scoreScreen.table.names[0], "DEF");
    EXPECT_EQ(state->scoreScreen.table.scores[0], 120u);
    EXPECT_FALSE(state->changeRequested);

    press(*state, keys::B);
    EXPECT_TRUE(state->changeRequested);
    EXPECT_EQ(state->nextState, static_cast<unsigned>(STATE_TITLE));
    // The state is destroyed before the file is read, so any write it makes on the way out is
    // already on disk.
    state.reset();

    const HiScore saved = savedTable();
    EXPECT_EQ(saved.names[0], "DEF");
    EXPECT_EQ(saved.scores[0], 120u);
    // lastEntry names the place that was just filled.
    EXPECT_EQ(saved.lastEntry, 0);
}

// The game just played takes its place in the table with its replay: the
// table is written as soon as the name is complete, then the replays of
// the places below move down with their entries.
TEST_F(StateGameoverTest, ANameEnteredWritesTheTableAtOnceAndTheGameTakesItsPlace)
{
    ReplayShelf shelf(playerFolder() + "/replays");
    // Builds a replay record for a died game with the given seed, name and score, all as Strength.
    const auto kept = [](const std::uint32_t& seed, const std::string& name, const std::int32_t& score) {
        ReplayFile game;
        game.seed = seed;
        game.creatureType = 1;
        game.ending = ENDING_DIED;
        game.finalScore = score;
        game.name = name;
        return game;
    };
    {
        HiScore table;
        // Two earlier players, with AMY's replay in place 0 and BOB's in place 1, so the new score
        // of 120 falls between them.
        table.nameEntry("AMY", 500);
        table.nameEntry("BOB", 100);
        std::filesystem::create_directories(playerFolder());
        ASSERT_EQ(table.saveScores(scoreFile()), TARNIK_OK);
        ASSERT_EQ(shelf.keepLastGame(kept(1, "AMY", 500)), TARNIK_OK);
        ASSERT_TRUE(std::filesystem::copy_file(shelf.lastGamePath(), shelf.placePath(0)));
        ASSERT_EQ(kept(2, "BOB", 100).save(shelf.placePath(1)), TARNIK_OK);
    }
    // The game just played is kept as the last game with no name yet.
    ASSERT_EQ(shelf.keepLastGame(kept(99, "", 120)), TARNIK_OK);

    auto state = afterGame(120);
    state->replays = &shelf;
    const int UP = keys::UP, B = keys::B, X = keys::X;
    // The same keys as before spell "DEF"; the final B confirms it.
    press(*state, {X, X, X, UP, UP, UP, B, UP, B, UP, B, B});
    ASSERT_FALSE(state->scoreScreen.enteringName);

    const HiScore saved = savedTable();
    // Read while the state is still alive: the table must already be on disk once the name is
    // confirmed.
    EXPECT_EQ(saved.names[1], "DEF") << "written before the screen is left";
    const auto seedAt = [](const std::string& path) {
        ReplayFile game;
        return game.load(path) == TARNIK_OK ? game.seed : 0u;
    };
    // AMY keeps place 0, the new game with seed 99 takes place 1, and BOB's replay moves down to
    // place 2 with its entry.
    EXPECT_EQ(seedAt(shelf.placePath(0)), 1u);
    EXPECT_EQ(seedAt(shelf.placePath(1)), 99u);
    EXPECT_EQ(seedAt(shelf.placePath(2)), 2u);
    ReplayFile last;
    ASSERT_EQ(last.load(shelf.lastGamePath()), TARNIK_OK);
    // The last-game replay takes the name entered for it.
    EXPECT_EQ(last.name, "DEF");
    EXPECT_EQ(shelf.entries(saved.names, saved.scores).size(), 4u) << "the last game and three places";
}

// The table is the player's: it is kept in the player's data folder, made
// for the player alone on the first write, and never in the folder the
// game runs in.
TEST_F(StateGameoverTest, TheTableIsKeptInThePlayersFolderMadePrivateOnTheFirstWrite)
{
    const std::filesystem::path dataHome = folder.file("data-home");
    // Checked beforehand so that the folder, and the permissions it is given, come from this run.
    ASSERT_FALSE(std::filesystem::exists(dataHome));
    auto state = afterGame(120);
    // Three X presses empty the name, then three Bs type 'A' three times, since the offered letter
    // stays 'A', and a fourth B confirms it.
    press(*state, {keys::X, keys::X, keys::X, keys::B, keys::B, keys::B, keys::B});
    EXPECT_FALSE(state->scoreScreen.enteringName);
    state.reset();

    const HiScore saved = savedTable();
    EXPECT_EQ(saved.names[0], "AAA");
    EXPECT_EQ(saved.scores[0], 120u);
    for (const std::filesystem::path& made : {dataHome, std::filesystem::path(playerFolder())})
        EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << made;
    // A relative path checks the working folder the game runs in.
    EXPECT_FALSE(std::filesystem::exists("scores.scr"));
}

// Without a folder of the player's that can be written, the screen works
// as usual and writes nothing anywhere.
TEST_F(StateGameoverTest, WithoutAUsablePlayersFolderTheScreenRunsAndWritesNothing)
{
    // A plain file: a data home set beneath it cannot be created.
    const std::string aFile = folder.write("a-file", "mine");
    const std::string underAFile = aFile + "/data";
    const struct
    {
        const char* what;
        const char* dataHome;
        const char* home;
    } cases[] = {
        {"the data home under a file", underAFile.c_str(), nullptr},
        {"no data home and no home", nullptr, nullptr},
        {"a relative home", nullptr, "relative/home"},
    };
    // Lists every path under the test folder, sorted so that two listings compare equal whatever
    // order the walk takes.
    const auto everything = [this] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path))
            found.push_back(entry.path().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> before = everything();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case sets both variables for its own iteration only.
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable home("HOME", c.home);
        // The messages the state writes to standard error are captured and then dropped, so they
        // do not clutter the test output.
        testing::internal::CaptureStderr();
        auto state = afterGame(120);
        EXPECT_TRUE(state->scoreScreen.enteringName);
        press(*state, {keys::X, keys::X, keys::X, keys::B, keys::B, keys::B, keys::B});
        EXPECT_EQ(state->scoreScreen.table.names[0], "AAA");
        press(*state, keys::B);
        EXPECT_TRUE(state->changeRequested);
        state.reset();
        testing::internal::GetCapturedStderr();

        // Nothing created, removed or renamed anywhere under the folder, and the file keeps its
        // contents.
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(folder.read("a-file"), "mine");
    }
}

TEST_F(StateGameoverTest, HiScoresFromTheTitleShowsTheTableAndBOrStartReturns)
{
    for (const int key : {keys::B, keys::START})
    {
        SCOPED_TRACE(key);
        auto state = fromTitle();
        EXPECT_FALSE(state->scoreScreen.enteringName);
        EXPECT_EQ(state->scoreScreen.score, 0u);
        // UP changes nothing on the table view.
        press(*state, keys::UP);
        EXPECT_FALSE(state->changeRequested);

        press(*state, key);
        EXPECT_TRUE(state->changeRequested);
        EXPECT_EQ(state->nextState, static_cast<unsigned>(STATE_TITLE));

        // Leaving clears the score slot, which the title did not hand over.
        StateGameover* leaving = state.get();
        // cleanUp is called on the state that is still alive. Afterwards the list holds two
        // values: the type as handed over, and a score slot set to 0.
        leaving->cleanUp();
        ASSERT_EQ(leaving->variables.size(), 2u);
        EXPECT_TRUE(leaving->variables[1].hasInt);
        EXPECT_EQ(leaving->variables[1].intValue, 0);
        EXPECT_EQ(leaving->variables[0].intValue, 1);
    }
}

TEST_F(StateGameoverTest, ScoresThatDoNotQualifyShowTheTable)
{
    {
        HiScore full;
        // Ten scores of 500 fill the table, so a score must be above 500 to qualify.
        full.scores.assign(10, 500);
        std::filesystem::create_directories(playerFolder());
        ASSERT_EQ(full.saveScores(scoreFile()), TARNIK_OK);
    }
    const struct
    {
        std::vector<Variable> handedOver;
        bool entering;
    } cases[] = {
        {{intValue(1), intValue(0)}, false},
        {{intValue(1), intValue(500)}, false},
        {{intValue(1), intValue(501)}, true},
        {{intValue(1), Variable()}, false},
        {{}, false},
    };
    for (const auto& c : cases)
    {
        auto state = start(c.handedOver);
        EXPECT_EQ(state->scoreScreen.enteringName, c.entering);
        state->scoreScreen.enteringName = false; // leave the table as it was
    }
}

TEST_F(StateGameoverTest, NoScoreStartsTheEntryOnAFreshTable)
{
    auto state = afterGame(0);
    // A score of 0 never opens the entry. Leaving still writes a table, here ten zero scores, to a
    // player folder that had none.
    EXPECT_FALSE(state->scoreScreen.enteringName);
    press(*state, {keys::B});
    EXPECT_TRUE(state->changeRequested);
    state.reset();
    EXPECT_EQ(savedTable().scores, std::vector<std::uint32_t>(10, 0));
}

// Each frame is drawn over the last one dimmed to 196/255.
TEST_F(StateGameoverTest, EveryFrameDimsTheOneBefore)
{
    auto state = fromTitle();
    // The mean red of the 20 by 20 top-left corner, 400 pixels.
    const auto meanRedOfCorner = [this] {
        long sum = 0;
        GFX::lockSurface(screen);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                sum += GFX::getPixel(screen, x, y).red;
        GFX::unlockSurface(screen);
        return static_cast<double>(sum) / 400.0;
    };
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));

    state->render(screen);
    // White at 255 dims to about 196 after one frame, and to 196 × 196 / 255, about 150.6, after a
    // second one; 6 allows for rounding in the blend.
    EXPECT_NEAR(meanRedOfCorner(), 196.0, 6.0);
    state->render(screen);
    EXPECT_NEAR(meanRedOfCorner(), 196.0 * 196.0 / 255.0, 6.0);
}

TEST_F(StateGameoverTest, MyGameMakesTheGameOverScreenForState6)
{
    MyGame game;
    ASSERT_EQ(game.tarnikInit(), TARNIK_OK);
    game.setInitialState(STATE_GAMEOVER);
    // The values are set before stateLoop so that init sees type 2 and a score of 77, which
    // qualifies on a fresh table.
    game.currentState->variables = {intValue(2), intValue(77)};
    ASSERT_TRUE(game.stateLoop());
    auto* state = dynamic_cast<StateGameover*>(game.currentState.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->scoreScreen.score, 77u);
    EXPECT_TRUE(state->scoreScreen.enteringName);
}
} // namespace

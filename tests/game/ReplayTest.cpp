// Whole games replayed through the engine's own loop: a fixed seed, a
// clock that moves 34 ms per pass and a scripted pad. The final state is
// reduced to a digest and compared with the one recorded here, so any
// change to the game's rules, or anything that makes a run depend on more
// than its seed and its input, shows up as a different digest.
//
// The normal game is recorded by the game as every normal game is, and
// its replay, played back by the game's own player, must end in the same
// state.
//
// When a rule is changed on purpose, the new digests are printed by the
// failing test: check that the change is the intended one, then replace
// the recorded values below and say so in the commit.

#include "engine/core/ErrorHandler.h"
#include "engine/replay/ReplayFile.h"
#include "engine/util/Random.h"
#include "game/MyGame.h"
#include "game/QuintavelStates.h"
#include "game/RuleData.h"
#include "game/StateMain.h"
#include "tests/game/ScreenFixture.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/KeyEvents.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const int SEED = 20240611;
const unsigned FRAME_MS = 34;
const unsigned PASSES = 3000;

// The recorded outcomes.
const std::uint64_t NORMAL_GAME_DIGEST = 0x8083ccc1c6f71fc4ull;
const std::uint64_t DEMO_DIGEST = 0xcfa469bd53df552cull;

// FNV-1a over the bytes of every value fed in.
class Digest
{
public:
    template <typename T> void add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char byte : bytes)
        {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    }
    void add(const Vector2df& point)
    {
        add(point.x);
        add(point.y);
    }

    std::uint64_t hash = 14695981039346656037ull;
};

std::uint64_t digestOf(const StateMain& game, const unsigned& passes)
{
    Digest digest;
    digest.add(passes);
    digest.add(game.snakes.size());
    for (const auto& snake : game.snakes)
    {
        digest.add(snake->nodes.size());
        for (const Node& node : snake->nodes)
        {
            digest.add(node.position);
            digest.add(node.colour);
        }
        digest.add(snake->velocity);
        digest.add(snake->target);
        digest.add(snake->brain.mode);
        digest.add(snake->brain.direction);
        digest.add(snake->splitLength);
    }
    for (const Node* food : {game.food1.get(), game.food2.get()})
    {
        digest.add(food->position);
        digest.add(food->colour);
    }
    digest.add(game.score.getScore());
    digest.add(game.score.getMultiplier());
    digest.add(game.plagueLimit);
    digest.add(game.mutationLimit);
    return digest.hash;
}

// What the scripted player does: keys held from one pass to a later one.
struct Press
{
    unsigned from, to;
    std::vector<int> keys;
};

// Swims a loop round the pond, pauses, moves in the pause menu and
// resumes, then zigzags.
std::vector<Press> script()
{
    std::vector<Press> presses = {
        {20, 24, {keys::RIGHT}},        {90, 93, {keys::UP}},           {160, 163, {keys::LEFT, keys::UP}},
        {230, 233, {keys::DOWN}},       {300, 303, {keys::RIGHT, keys::DOWN}},
        {400, 401, {keys::START}},      {410, 411, {keys::DOWN}},       {420, 421, {keys::UP}},
        {430, 431, {keys::START}},
    };
    const std::vector<std::vector<int>> zigzag = {{keys::RIGHT, keys::UP}, {keys::RIGHT, keys::DOWN},
                                                  {keys::LEFT}, {keys::UP}, {keys::LEFT, keys::DOWN}};
    for (unsigned n = 0; n < 40; ++n)
    {
        const unsigned from = 500 + 60 * n;
        presses.push_back({from, from + 3, zigzag[n % zigzag.size()]});
    }
    return presses;
}

void pushKeys(const std::vector<Press>& presses, const unsigned& pass)
{
    for (const Press& press : presses)
    {
        if (pass != press.from && pass != press.to)
            continue;
        const Uint8 type = pass == press.from ? SDL_KEYDOWN : SDL_KEYUP;
        for (const int key : press.keys)
        {
            SDL_Event event = KeyEvents::keyEvent(type, static_cast<SDLKey>(key));
            SDL_PushEvent(&event);
        }
    }
}

struct Outcome
{
    std::uint64_t digest;
    unsigned passes;
    size_t largestPopulation;
};

const StateMain* playState(const MyGame& game)
{
    return dynamic_cast<const StateMain*>(game.currentState.get());
}

bool leaving(const StateMain* play)
{
    return play == nullptr || play->changeRequested || play->quitRequested;
}

// Runs the play state as the program does, from the title's hand-over
// (with the seed a normal game would have drawn), until it asks to leave
// or the passes run out.
Outcome replay(MyGame& game, FakeClock& clock, const int& demo)
{
    EXPECT_EQ(game.tarnikInit(), TARNIK_OK);
    Random::setSeed(SEED);
    game.setInitialState(STATE_MAIN);
    game.currentState->variables.assign(3, Variable());
    game.currentState->variables[0].setInt(1);
    game.currentState->variables[1].setInt(demo);
    game.currentState->variables[2].setInt(SEED);
    game.stateLoop();

    const std::vector<Press> presses = script();
    Outcome outcome = {0, 0, 0};
    for (unsigned pass = 0; pass < PASSES; ++pass)
    {
        const StateMain* play = playState(game);
        if (leaving(play))
            break;
        outcome.largestPopulation = std::max(outcome.largestPopulation, play->snakes.size());
        pushKeys(presses, pass);
        clock.advance(FRAME_MS);
        EXPECT_TRUE(game.stateLoop());
        outcome.passes = pass + 1;
    }
    const StateMain* play = playState(game);
    EXPECT_NE(play, nullptr);
    if (play != nullptr)
        outcome.digest = digestOf(*play, outcome.passes);
    return outcome;
}

// The scripted player leaves a game still running through the pause menu
// ("Quit to Title"), so that the game's recording ends as a player's does.
void quitToTitle(MyGame& game, FakeClock& clock)
{
    const std::vector<Press> presses = {
        {0, 1, {keys::START}}, {4, 5, {keys::DOWN}}, {8, 9, {keys::B}}};
    for (unsigned pass = 0; pass < 20 && !leaving(playState(game)); ++pass)
    {
        pushKeys(presses, pass);
        clock.advance(FRAME_MS);
        game.stateLoop();
    }
    ASSERT_TRUE(leaving(playState(game)));
}

// The game, checking a replay as the command line's --verify does, keeps
// the digest of the game it played back.
class CheckingGame : public MyGame
{
public:
    explicit CheckingGame(const ReplayFile& file)
    {
        replayOption = REPLAY_VERIFY;
        replayFileName = "last.rpl";
        commandLineReplay = file;
    }

    void playbackEnded(BaseState& state, const ReplayPlayer::Outcome& outcome) override
    {
        if (const auto* play = dynamic_cast<const StateMain*>(&state))
            playedBack = digestOf(*play, 0);
        passesPlayed = outcome.passesPlayed;
        MyGame::playbackEnded(state, outcome);
    }

    std::uint64_t playedBack = 0;
    std::uint32_t passesPlayed = 0;
};

std::string hex(const std::uint64_t& value)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::setw(16) << std::setfill('0') << value << "ull";
    return text.str();
}

class ReplayTest : public DataFolderFixture
{
protected:
    std::string lastGame() const { return players.file("data/quintavel/replays/last.rpl"); }

    TempDir players;
    ScopedVariable dataHome{"XDG_DATA_HOME", players.file("data").c_str()};
};

TEST_F(ReplayTest, ANormalGameEndsTheSameWayEveryTimeAndItsReplayPlaysItBack)
{
    std::uint64_t atTheEnd = 0;
    int finalScore = 0;
    {
        FakeClock clock;
        MyGame game;
        const Outcome outcome = replay(game, clock, 0);
        std::cout << "normal game: " << outcome.passes << " passes, up to " << outcome.largestPopulation
                  << " creatures, digest " << hex(outcome.digest) << "\n";
        EXPECT_EQ(hex(outcome.digest), hex(NORMAL_GAME_DIGEST));

        if (!leaving(playState(game)))
            quitToTitle(game, clock);
        const StateMain* play = playState(game);
        ASSERT_NE(play, nullptr);
        atTheEnd = digestOf(*play, 0);
        finalScore = play->score.getScore();
        game.stateLoop();
        EXPECT_EQ(playState(game), nullptr) << "the game has left the play state";
    }

    ReplayFile recorded;
    ASSERT_EQ(recorded.load(lastGame()), TARNIK_OK) << recorded.problem;
    EXPECT_EQ(recorded.seed, static_cast<std::uint32_t>(SEED));
    EXPECT_EQ(recorded.creatureType, 1);
    EXPECT_EQ(recorded.finalScore, finalScore);
    EXPECT_EQ(recorded.programVersion, MyGame::programVersion());
    EXPECT_NE(recorded.ending, ENDING_NONE);
    EXPECT_EQ(recorded.name, "");
    EXPECT_EQ(recorded.dataIdentity, RuleData::identityIn(QUINTAVEL_DATA_DIR)) << "the data it was played with";

    FakeClock clock(50000);
    CheckingGame checking(recorded);
    ASSERT_EQ(checking.tarnikInit(), TARNIK_OK);
    while (checking.stateLoop())
    {
    }
    EXPECT_EQ(checking.passesPlayed, recorded.passCount);
    EXPECT_EQ(hex(checking.playedBack), hex(atTheEnd)) << "the replay ends in the state the game ended in";
    EXPECT_EQ(checking.exitStatus, 0);
}

TEST_F(ReplayTest, TheDemoEndsTheSameWayEveryTimeAndIsNotRecorded)
{
    FakeClock clock;
    MyGame game;
    const Outcome outcome = replay(game, clock, 1);
    std::cout << "demo: " << outcome.passes << " passes, up to " << outcome.largestPopulation << " creatures, digest "
              << hex(outcome.digest) << "\n";
    EXPECT_EQ(outcome.passes, PASSES) << "the demo never ends by itself";
    EXPECT_EQ(hex(outcome.digest), hex(DEMO_DIGEST));
    EXPECT_FALSE(game.isRecording());
    EXPECT_FALSE(std::filesystem::exists(lastGame()));
}
} // namespace

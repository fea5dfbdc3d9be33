/*
 * Tests the main play state by building a StateMain with a chosen hand-over and stepping it frame
 * by frame. start fills values 0 to 2 with the type, the demo flag and the fixture's seed; either
 * of the first two may be left unset. frame copies the engine's routing to the paused handlers and
 * skips rendering once a change is requested. Many tests clear the creatures and place still,
 * brainless ones with add and foodOutOfReach, so that one update shows a single rule: eating,
 * biting, plague, mutation or splitting. Rendering tests compare the screen with pictures and text
 * drawn from the same data files.
 */
#include "game/StateMain.h"

#include "engine/graphics/Text.h"
#include "engine/util/Random.h"
#include "game/QuintavelStates.h"
#include "game/Steering.h"
#include "tests/engine/graphics/DrawingFixture.h"
#include "tests/game/ScreenFixture.h"
#include "tests/game/TestCreatures.h"
#include "tests/support/DrawnExtent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace
{
// Short names for the amoeba colours, used in the colour lists that describe creatures segment by
// segment.
const unsigned R = AMOEBA_RED;
const unsigned B = AMOEBA_BLUE;
const unsigned G = AMOEBA_GREEN;
const unsigned N = AMOEBA_NONE;

// The generated red amoeba sheet has 16-pixel frames.
const unsigned TOUCH_DISTANCE_SQ = 16 * 16;

std::vector<unsigned> times(const size_t& count, const unsigned& colour)
{
    // A colour list for a creature of count segments, such as times(3, R) for three red segments.
    return std::vector<unsigned>(count, colour);
}

class StateMainTest : public ScreenFixture
{
protected:
    // The state's sounds go before the mixer closes.
    void TearDown() override
    {
        state.reset();
        ScreenFixture::TearDown();
    }

    // Entered as the title enters it; a value left out is not handed over.
    // A normal game is handed the fixture's seed, as a replay hands over
    // its seed, so that it plays the same every time.
    StateMain& start(const std::optional<int>& type, const std::optional<int>& demo)
    {
        state = std::make_unique<StateMain>();
        // Values 0 and 1 are written only when given, so StateMain must already hold at least two
        // values when it is built.
        if (type)
            state->variables[0].setInt(*type);
        if (demo)
            state->variables[1].setInt(*demo);
        // Growing to three keeps whatever is in values 0 and 1.
        state->variables.resize(3);
        state->variables[2].setInt(SEED);
        state->setSimpleJoy(pad.get());
        state->init();
        // As the engine does once the state has started.
        state->changeRequested = false;
        return *state;
    }
    StateMain& startNormal(const int& type = R) { return start(type, 0); }
    StateMain& startDemo() { return start(R, 1); }

    // One frame as the engine runs it.
    void frame()
    {
        // The clock moves one frame's worth before the handlers run, so time-based steps see a
        // real frame pass.
        clock.advance(FRAME_MS);
        if (state->paused)
        {
            state->handleInputPaused();
            state->updatePaused();
            state->renderPaused();
            return;
        }
        state->handleInput();
        state->update();
        // Once the state has asked to change, the frame ends without drawing, as in the engine
        // loop.
        if (!state->changeRequested)
            state->render();
    }

    // A frame in which the keys are pressed, then let go of.
    void press(std::initializer_list<int> pressed)
    {
        // The keys are held for exactly one frame; later frames see them up.
        hold(pressed);
        frame();
        release(pressed);
    }

    // Replaces the creatures with still ones whose brains are off.
    void clearCreatures() { state->snakes.clear(); }
    Snake& add(const std::vector<unsigned>& colours, const Vector2df& head, const float& spacing = 30.0f)
    {
        // Puts the head at the given point and each later segment spacing × k pixels below it,
        // with its last position equal to its position, so the creature starts still. With spacing
        // 40 and the head at (100, 120), segment 1 sits at (100, 160).
        Snake snake = testcreatures::creature(colours, head);
        for (size_t k = 1; k < snake.nodes.size(); ++k)
            snake.nodes[k].position = snake.lastPositions[k] =
                Vector2df(head.x, head.y + spacing * static_cast<float>(k));
        snake.disableBrain();
        state->snakes.push_back(std::make_unique<Snake>(snake));
        // Invincibility keeps one flag per creature, so it is resized after each one is added.
        state->invincibility.resize(static_cast<unsigned>(state->snakes.size()));
        return *state->snakes.back();
    }
    // Both pieces of food where no creature of the test reaches them.
    void foodOutOfReach()
    {
        // Both pieces go to the lower right corner, far from every test creature.
        state->food1->position = Vector2df(300.0f, 220.0f);
        state->food2->position = Vector2df(300.0f, 220.0f);
    }

    std::unique_ptr<StateMain> state;
};

TEST_F(StateMainTest, EachTypeStartsAtItsOwnLengthBesideTheOtherTwo)
{
    struct Case
    {
        std::string name;
        std::optional<int> type;
        std::vector<unsigned> player, first, second;
    };
    // Each type sets the player's length and colour and gives the other two colours to the rivals;
    // any type other than 1 to 3, or none, falls back to Strength.
    const Case cases[] = {
        {"Strength", 1, times(3, R), times(5, G), times(7, B)},
        {"Speed", 2, times(7, B), times(5, G), times(3, R)},
        {"Poison", 3, times(5, G), times(3, R), times(7, B)},
        // Any other type, or none, plays as Strength.
        {"type 0", 0, times(3, R), times(5, G), times(7, B)},
        {"type 7", 7, times(3, R), times(5, G), times(7, B)},
        {"no type", std::nullopt, times(3, R), times(5, G), times(7, B)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StateMain& game = start(c.type, 0);

        ASSERT_EQ(game.snakes.size(), 3u);
        EXPECT_EQ(testcreatures::coloursOf(*game.snakes[0]), c.player);
        EXPECT_EQ(testcreatures::coloursOf(*game.snakes[1]), c.first);
        EXPECT_EQ(testcreatures::coloursOf(*game.snakes[2]), c.second);
        EXPECT_EQ(game.snakes[0]->nodes[0].position, Vector2df(50.0f, 150.0f));
        EXPECT_EQ(game.snakes[1]->nodes[0].position, Vector2df(50.0f, 50.0f));
        EXPECT_EQ(game.snakes[2]->nodes[0].position, Vector2df(150.0f, 150.0f));
        EXPECT_EQ(game.snakes[0]->nodes.back().position, Vector2df(100.0f, 100.0f));
        EXPECT_EQ(game.snakes[0]->velocity, Vector2df(0.0f, 0.0f));
        EXPECT_EQ(game.snakes[1]->velocity, Vector2df(1.0f, -1.0f));
        EXPECT_EQ(game.snakes[2]->velocity, Vector2df(-1.0f, -1.0f));
        for (const auto& snake : game.snakes)
            EXPECT_EQ(snake->brain.mode, BRAIN_OFF);
        // The player marker sits 4 pixels up and left of the player's head.
        EXPECT_EQ(game.playerMarker.position, Vector2df(46.0f, 146.0f));
        EXPECT_EQ(game.touchDistanceSq, TOUCH_DISTANCE_SQ);
        EXPECT_EQ(game.invincibility.flags.size(), 3u);
        EXPECT_EQ(game.pauseMenu.getSelection(), 1) << "Resume is selected";
    }
}

TEST_F(StateMainTest, WithoutADemoFlagThePlayersCreatureSteersItselfByItsType)
{
    struct Case
    {
        std::string name;
        std::optional<int> demo;
        PLAY_MODES mode;
        int playerBrain;
    };
    // Only 1 makes a demo; any other number is a normal game. With no flag at all the play mode
    // stays unset and the player's red creature hunts on its own.
    const Case cases[] = {
        {"normal game", 0, PLAY_NORMAL, BRAIN_OFF},
        {"any number but 1 is a normal game", 5, PLAY_NORMAL, BRAIN_OFF},
        {"demo", 1, PLAY_DEMO, BRAIN_OFF},
        {"no flag: red hunts", std::nullopt, PLAY_UNSET, BRAIN_HUNT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StateMain& game = start(R, c.demo);
        EXPECT_EQ(game.playMode, c.mode);
        EXPECT_EQ(game.snakes[0]->brain.mode, c.playerBrain);
    }
}

TEST_F(StateMainTest, ThePadSteersThePlayerOnlyInANormalGameAndLaterLinesWin)
{
    struct Case
    {
        std::string name;
        std::vector<int> keys;
        Vector2df velocity;
    };
    const Case cases[] = {
        {"up", {keys::UP}, {0.0f, -1.0f}},
        {"down", {keys::DOWN}, {0.0f, 1.0f}},
        {"left", {keys::LEFT}, {-1.0f, 0.0f}},
        {"right", {keys::RIGHT}, {1.0f, 0.0f}},
        {"up and left", {keys::UP, keys::LEFT}, {-1.0f, -1.0f}},
        {"up and right", {keys::UP, keys::RIGHT}, {1.0f, -1.0f}},
        {"down and left", {keys::DOWN, keys::LEFT}, {-1.0f, 1.0f}},
        {"down and right", {keys::DOWN, keys::RIGHT}, {1.0f, 1.0f}},
        {"up and down: down wins", {keys::UP, keys::DOWN}, {0.0f, 1.0f}},
        {"left and right: right wins", {keys::LEFT, keys::RIGHT}, {1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each key set is tried in a normal game, in the demo and with no flag; only the normal
        // game lets the pad steer.
        for (const std::optional<int> demo : {std::optional<int>(0), std::optional<int>(1), std::optional<int>()})
        {
            start(R, demo);
            for (const int key : c.keys)
                pushKey(key, true);
            state->handleInput();
            // Comparing the optional with 0 is true only when it holds 0, so an absent flag
            // expects no movement.
            const Vector2df expected = demo == 0 ? c.velocity : Vector2df(0.0f, 0.0f);
            EXPECT_EQ(state->snakes[0]->velocity, expected) << "demo flag " << demo.value_or(-1);

            // Let go: the creature swims on the same way.
            for (const int key : c.keys)
                pushKey(key, false);
            state->handleInput();
            EXPECT_EQ(state->snakes[0]->velocity, expected);
        }
    }
}

TEST_F(StateMainTest, StartPausesAndThePauseMenuResumesOrLeaves)
{
    struct Case
    {
        std::string name;
        std::vector<std::vector<int>> presses;
        bool paused, changeRequested, quitRequested;
        unsigned nextState;
    };
    // The pause menu opens on Resume; DOWN moves to Quit to Title and then to Quit Game, and B
    // picks. Quitting to the title leaves the game paused with a change requested.
    const Case cases[] = {
        {"START pauses", {{keys::START}}, true, false, false, 0},
        {"START again resumes", {{keys::START}, {keys::START}}, false, false, false, 0},
        {"Resume", {{keys::START}, {keys::B}}, false, false, false, 0},
        {"Quit to Title", {{keys::START}, {keys::DOWN}, {keys::B}}, true, true, false, STATE_TITLE},
        {"Quit Game", {{keys::START}, {keys::DOWN}, {keys::DOWN}, {keys::B}}, true, false, true, 0},
        {"up from Resume stays on Resume", {{keys::START}, {keys::UP}, {keys::B}}, false, false, false, 0},
        {"B while playing does nothing", {{keys::B}}, false, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        startNormal();
        // A fourth value of the test's own shows that pausing and the menu leave the whole
        // hand-over untouched.
        state->variables.push_back(Variable());
        state->variables[3].setString("kept");
        for (const std::vector<int>& keysDown : c.presses)
        {
            for (const int key : keysDown)
                pushKey(key, true);
            frame();
            for (const int key : keysDown)
                pushKey(key, false);
        }
        EXPECT_EQ(state->paused, c.paused);
        EXPECT_EQ(state->changeRequested, c.changeRequested);
        EXPECT_EQ(state->quitRequested, c.quitRequested);
        EXPECT_EQ(state->nextState, c.nextState);
        ASSERT_EQ(state->variables.size(), 4u) << "the hand-over is left as it was";
        EXPECT_EQ(state->variables[0].intValue, 1);
        EXPECT_EQ(state->variables[1].intValue, 0);
        EXPECT_EQ(state->variables[2].intValue, SEED);
        EXPECT_EQ(state->variables[3].stringValue, "kept");
    }
}

// A player who leaves the window comes back to a normal game waiting in
// its pause menu, which only START or "Resume" ends; the demo plays on.
TEST_F(StateMainTest, LeavingTheWindowPausesANormalGameUntilThePlayerResumes)
{
    struct Case
    {
        std::string name;
        std::optional<int> demo;
        bool pausedBefore;
        bool paused;
    };
    const Case cases[] = {
        {"a normal game", 0, false, true},
        {"a normal game paused already", 0, true, true},
        {"the demo", 1, false, false},
        {"without a demo flag", std::nullopt, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        start(R, c.demo);
        // One frame first, so the game is running when focus goes.
        frame();
        if (c.pausedBefore)
            press({keys::START});
        // Creature 1's head is the yardstick: it moves on each running frame and stays put on
        // paused ones.
        const Vector2df head = state->snakes[1]->nodes[0].position;

        state->onFocusLost();
        frame();
        frame();

        EXPECT_EQ(state->paused, c.paused);
        EXPECT_EQ(state->snakes[1]->nodes[0].position == head, c.paused) << "the game stops only when paused";
        EXPECT_FALSE(state->changeRequested);
        EXPECT_FALSE(state->quitRequested);
        if (!c.paused)
            continue;
        // The pause menu as START opens it: "Resume" selected.
        EXPECT_EQ(state->pauseMenu.getSelection(), 1);
        // START closes the pause that the focus loss opened.
        press({keys::START});
        EXPECT_FALSE(state->paused);
    }
}

// Nothing moves while paused: the game is drawn once, and each paused
// frame darkens the picture under the panel a little more.
// A normal game's seed and its input make the whole game: it seeds the
// random source as it starts, with a seed of its own or the one handed
// over; the demo leaves the source as it found it.
TEST_F(StateMainTest, ANormalGameSeedsTheRandomSourceWithAFreshSeedOrTheOneHandedOver)
{
    const auto foodAfterStart = [this](const std::optional<int>& demo, const std::optional<int>& seed) {
        // Resetting the random source before each start makes any difference between two games
        // come from the seed alone.
        Random::setSeed(77);
        state = std::make_unique<StateMain>();
        state->variables[0].setInt(R);
        if (demo)
            state->variables[1].setInt(*demo);
        if (seed)
        {
            // Without a seed the list keeps its default size, so nothing is handed over in value
            // 2.
            state->variables.resize(3);
            state->variables[2].setInt(*seed);
        }
        state->setSimpleJoy(pad.get());
        state->init();
        return std::make_pair(state->food1->position, state->seed);
    };

    const auto fresh = foodAfterStart(0, std::nullopt);
    const auto freshAgain = foodAfterStart(0, std::nullopt);
    // Two fresh games start from the same source state yet must each pick a different seed.
    EXPECT_NE(fresh.second, freshAgain.second) << "each game draws its own seed";
    const auto handed = foodAfterStart(0, static_cast<int>(fresh.second));
    EXPECT_EQ(handed.second, fresh.second);
    EXPECT_EQ(handed.first, fresh.first) << "the seed handed over starts the game the fresh seed started";

    const auto demo = foodAfterStart(1, 1234);
    const auto demoAgain = foodAfterStart(1, 5678);
    // The demo ignores the seed handed over: both runs place the food alike, and it reports a seed
    // of 0.
    EXPECT_EQ(demo.first, demoAgain.first) << "the demo plays on from the source as it was";
    EXPECT_EQ(demo.second, 0u);
}

TEST_F(StateMainTest, PausedFramesFreezeTheGameAndDarkenThePanelArea)
{
    startNormal();
    frame();
    press({keys::START});
    ASSERT_TRUE(state->paused);
    const Vector2df head = state->snakes[1]->nodes[0].position;
    // Sampled once the pause has begun: one pixel under the panel and one outside it.
    const Colour underPanel = pixelAt(screen, 265, 150);
    const Colour outside = pixelAt(screen, 300, 220);
    frame();
    frame();

    EXPECT_EQ(state->snakes[1]->nodes[0].position, head);
    const Colour darker = pixelAt(screen, 265, 150);
    // The sum of the channels under the panel must have dropped after two paused frames, while the
    // pixel outside stays exactly as it was.
    EXPECT_LT(darker.red + darker.green + darker.blue, underPanel.red + underPanel.green + underPanel.blue);
    EXPECT_EQ(pixelAt(screen, 300, 220), outside);
}

// Each choice of the pause menu, its marks included, is drawn inside the
// panel laid over the game.
TEST_F(StateMainTest, ThePauseMenuIsDrawnInsideItsPanel)
{
    startNormal();
    frame();
    press({keys::START});
    ASSERT_TRUE(state->paused);
    const Rectangle& panel = state->pausePanel;
    const int left = static_cast<int>(panel.position.x);
    const int top = static_cast<int>(panel.position.y);
    for (const char* choice : {"Resume", "Quit to Title", "Quit Game"})
    {
        SCOPED_TRACE(choice);
        // Renders the menu on its own to find the bounds of everything it draws, marks included.
        const DrawnExtent drawn = DrawnExtent::of([this](SDL_Surface* surface) { state->pauseMenu.render(surface); });
        EXPECT_TRUE(drawn.within(left, top, left + panel.width, top + panel.height))
            << "drawn at " << drawn << ", panel at (" << left << ", " << top << ") " << panel.width << "x"
            << panel.height;
        // DOWN moves the selection, so each choice is checked while it is the one selected.
        press({keys::DOWN});
    }
}

TEST_F(StateMainTest, FoodIsTakenOnlyByAHeadInTheFoodsQuadrant)
{
    struct Case
    {
        std::string name;
        Vector2df food;
        bool taken;
    };
    // The head is at (152, 100), the upper left quadrant, 8 pixels from
    // its right edge.
    const Case cases[] = {
        {"same quadrant, within reach", {144.0f, 100.0f}, true},
        {"same quadrant, exactly at the reach", {152.0f, 116.0f}, true},
        {"same quadrant, just beyond the reach", {152.0f, 116.5f}, false},
        {"within reach across the border", {160.0f, 100.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        startNormal();
        clearCreatures();
        add({R}, Vector2df(152.0f, 100.0f));
        foodOutOfReach();
        state->food2->position = c.food;
        state->food2->colour = B;
        frame();

        const Snake& player = *state->snakes[0];
        // Eating grows the player by one segment.
        EXPECT_EQ(player.nodes.size(), c.taken ? 2u : 1u);
        EXPECT_EQ(state->score.getScore(), c.taken ? 3 : 0) << "blue food is worth 3";
        EXPECT_EQ(state->food2->position != c.food, c.taken) << "eaten food appears elsewhere";
        // The quadrant lists are rebuilt: only the player is filed in the upper left.
        EXPECT_EQ(state->quadrantLists[0], std::vector<int>{0});
    }
}

// The player's creature at (100, 80) with a rival's head on it; both were
// filed in the upper left list in the frame before.
TEST_F(StateMainTest, BitesEndANormalGameWhenThePlayerLosesItsHead)
{
    struct Case
    {
        std::string name;
        std::optional<int> demo;
        size_t playerSegments;
        bool playerInvincible;
        bool gameOver;
        size_t playerSegmentsAfter;
    };
    const Case cases[] = {
        {"head bitten while the body remains", 0, 2, false, true, 1},
        {"last segment bitten", 0, 1, false, true, 0},
        {"both invincible: nothing happens", 0, 2, true, false, 2},
        {"the demo goes on", 1, 2, false, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        start(R, c.demo);
        clearCreatures();
        // The player moves up 40 pixels, its body into its old place out
        // of the rival's reach.
        Snake& player = add(times(c.playerSegments, G), Vector2df(100.0f, 120.0f), 40.0f);
        player.velocity = Vector2df(0.0f, -40.0f);
        add({R}, Vector2df(100.0f, 80.0f));
        foodOutOfReach();
        // Filed as if the frame before had placed both creatures in the upper left quadrant, so
        // this update checks them against each other.
        state->quadrantLists[0] = {0, 1};
        // A score of 7 and a multiplier of 3 let the test see what a bite hands over and what it
        // takes away.
        state->score.changeScore(7);
        state->score.setMultiplier(3);
        // Neither can bite the other while both are invincible.
        if (c.playerInvincible)
        {
            state->invincibility.setIsInvincible(0);
            state->invincibility.setIsInvincible(1);
        }

        state->update();

        EXPECT_EQ(state->changeRequested, c.gameOver);
        if (c.gameOver)
        {
            EXPECT_EQ(state->nextState, static_cast<unsigned>(STATE_GAMEOVER));
            EXPECT_TRUE(state->variables[1].hasInt);
            EXPECT_EQ(state->variables[1].intValue, 7) << "the score is handed over in value 1";
        }
        else
            EXPECT_EQ(state->variables[1].intValue, c.demo.value_or(0));
        const bool bitten = c.playerSegmentsAfter < c.playerSegments;
        EXPECT_EQ(state->score.getMultiplier(), bitten ? 1 : 3) << "a bitten player loses the multiplier";
        const bool playerLeft = c.playerSegmentsAfter > 0;
        // Losing the last segment removes the player, so the rival moves to index 0.
        EXPECT_EQ(state->snakes.size(), playerLeft ? 2u : 1u);
        if (playerLeft)
        {
            EXPECT_EQ(state->snakes[0]->nodes.size(), c.playerSegmentsAfter);
            // A bitten player that survives becomes invincible.
            EXPECT_TRUE(state->invincibility.getIsInvincible(0));
        }
        // The rival ate the green head: poison turns its own tail green.
        const Snake& rival = *state->snakes[playerLeft ? 1 : 0];
        EXPECT_EQ(testcreatures::coloursOf(rival), bitten ? std::vector<unsigned>{G} : std::vector<unsigned>{R});
    }
}

// The game-over screen learns what took the player's head: the kind of
// the biter as it bit, before the meal changed it.
TEST_F(StateMainTest, ALostGameHandsOverWhatTookItsHead)
{
    struct Case
    {
        std::string name;
        std::vector<unsigned> player;
        unsigned biterHead;
        END_REASONS reason;
    };
    // The reason follows the colour the biter's head had when it bit; a head colour of 0 has no
    // kind.
    const Case cases[] = {
        // A one-segment Strength biter eating a green head poisons itself
        // green: it still bit as Strength.
        {"Strength, poisoned by the meal", {G, G}, R, END_BITTEN_BY_STRENGTH},
        {"Speed", {R, R}, B, END_BITTEN_BY_SPEED},
        {"Poison", {R, R}, G, END_BITTEN_BY_POISON},
        {"the last segment bitten, then removed", {B}, B, END_BITTEN_BY_SPEED},
        {"a biter whose head has no kind", {R, R}, 0, END_BITTEN_BY_NO_KIND},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        startNormal();
        clearCreatures();
        Snake& player = add(c.player, Vector2df(100.0f, 120.0f), 40.0f);
        player.velocity = Vector2df(0.0f, -40.0f);
        add({c.biterHead}, Vector2df(100.0f, 80.0f));
        foodOutOfReach();
        state->quadrantLists[0] = {0, 1};

        state->update();

        ASSERT_TRUE(state->changeRequested);
        EXPECT_EQ(state->endReason, c.reason);
        ASSERT_EQ(state->variables.size(), 4u);
        EXPECT_TRUE(state->variables[3].hasInt);
        EXPECT_EQ(state->variables[3].intValue, c.reason) << "the reason is handed over in value 3";
        // Every reason the state can hand over has a line of text for the game-over screen.
        EXPECT_FALSE(EndReason::line(c.reason).empty());
    }

    // A game that goes on has said nothing, and a new one starts afresh.
    startNormal();
    frame();
    EXPECT_FALSE(state->changeRequested);
    EXPECT_EQ(state->endReason, END_NOT_SAID);
    EXPECT_EQ(EndReason::line(END_NOT_SAID), "");
}

TEST_F(StateMainTest, SevenCreaturesBringThePlagueOnTheNewestThree)
{
    // In the demo, so that the player's loss cannot end the run.
    startDemo();
    clearCreatures();
    std::vector<const Snake*> survivors;
    for (int i = 0; i < 7; ++i)
    {
        // Seven one-segment uncoloured creatures 40 pixels apart; the first four are expected to
        // survive.
        const Snake& snake = add({N}, Vector2df(20.0f + 40.0f * static_cast<float>(i), 100.0f));
        if (i < 4)
            survivors.push_back(&snake);
    }
    foodOutOfReach();

    state->update();

    EXPECT_EQ(state->plagueLimit, 7u);
    EXPECT_TRUE(state->plagueShowing);
    ASSERT_EQ(state->snakes.size(), 4u);
    for (size_t i = 0; i < survivors.size(); ++i)
        EXPECT_EQ(state->snakes[i].get(), survivors[i]) << i;
    EXPECT_EQ(state->mutationLimit, 4u) << "one population event per frame";
    EXPECT_FALSE(state->mutationShowing);
}

TEST_F(StateMainTest, FiveCreaturesMutateEverySegmentAndTheBrainsFollowTheirHeads)
{
    startNormal();
    clearCreatures();
    for (int i = 0; i < 5; ++i)
    {
        // Five three-segment uncoloured creatures 60 pixels apart; the last two are set to flee so
        // that their brains are running.
        Snake& snake = add(times(3, N), Vector2df(20.0f + 60.0f * static_cast<float>(i), 40.0f));
        if (i >= 3)
            snake.brain.mode = BRAIN_FLEE;
    }
    foodOutOfReach();

    state->update();

    EXPECT_EQ(state->mutationLimit, 6u);
    EXPECT_TRUE(state->mutationShowing);
    EXPECT_EQ(state->plagueLimit, 6u);
    ASSERT_EQ(state->snakes.size(), 5u);
    for (size_t i = 0; i < state->snakes.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Snake& snake = *state->snakes[i];
        for (const Node& node : snake.nodes)
            EXPECT_TRUE(node.colour == R || node.colour == G || node.colour == B) << node.colour;
        if (i < 3)
            EXPECT_EQ(snake.brain.mode, BRAIN_OFF) << "brains that are off stay off";
        else
            EXPECT_EQ(snake.brain.mode, Steering::modeForColour(snake.nodes[0].colour, -1));
    }
}

TEST_F(StateMainTest, ASplitRaisesTheMultiplierAndSetsTheBrainsByWhoSplit)
{
    struct Case
    {
        std::string name;
        std::optional<int> demo;
        size_t index;
        int mode;
        int parentMode, childMode;
        bool playerInvincible;
    };
    // A split always raises the multiplier. The player's brain is never changed by it, and the
    // player becomes invincible only while its brain is off. A computer creature with its brain
    // off starts foraging, while its child stays off.
    const Case cases[] = {
        {"the player in a normal game", 0, 0, BRAIN_OFF, BRAIN_OFF, BRAIN_OFF, true},
        {"the player in the demo, brain off", 1, 0, BRAIN_OFF, BRAIN_OFF, BRAIN_OFF, true},
        {"the player in the demo, hunting", 1, 0, BRAIN_HUNT, BRAIN_HUNT, BRAIN_HUNT, false},
        {"a computer creature with its brain off starts foraging", 0, 1, BRAIN_OFF, BRAIN_FORAGE, BRAIN_OFF, false},
        {"a fleeing computer creature", 0, 1, BRAIN_FLEE, BRAIN_FLEE, BRAIN_FLEE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        start(R, c.demo);
        clearCreatures();
        // An uncoloured leader leaves every computer creature's choice alone.
        add({N}, Vector2df(40.0f, 40.0f));
        add({N}, Vector2df(200.0f, 40.0f));
        Snake& parent = *state->snakes[c.index];
        // Thirteen segments, so the update splits the parent into 8 and a child that is added as
        // creature 2.
        parent = testcreatures::creature(times(13, N), parent.nodes[0].position);
        parent.brain.mode = c.mode;
        foodOutOfReach();

        state->update();

        ASSERT_EQ(state->snakes.size(), 3u);
        EXPECT_EQ(state->score.getMultiplier(), 2);
        EXPECT_EQ(state->snakes[c.index]->nodes.size(), 8u);
        // splitLength values are the lengths at which the parent (17) and the new child (20) may
        // split next.
        EXPECT_EQ(state->snakes[c.index]->splitLength, 17u);
        EXPECT_EQ(state->snakes[c.index]->brain.mode, c.parentMode);
        EXPECT_EQ(state->snakes[2]->brain.mode, c.childMode);
        EXPECT_EQ(state->snakes[2]->splitLength, 20u);
        EXPECT_EQ(state->invincibility.getIsInvincible(0), c.playerInvincible);
    }
}

// A banner plays its repeats and one more run to its last frame, then
// hides and is wound back. At 15 pictures a second and 34 ms a frame it
// steps every second frame.
TEST_F(StateMainTest, BannersHideAfterTheirLastRepeat)
{
    struct Case
    {
        std::string name;
        bool StateMain::*showing;
        AnimatedSprite StateMain::*banner;
        int frames, repeats;
    };
    const Case cases[] = {
        {"plague", &StateMain::plagueShowing, &StateMain::plagueBanner, 4, 8},
        {"mutation", &StateMain::mutationShowing, &StateMain::mutationBanner, 7, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        startDemo();
        clearCreatures();
        AnimatedSprite& banner = (*state).*c.banner;
        (*state).*c.showing = true;
        banner.timer.start();
        // Plague: 2 × (8 × 4 + 4 − 1) = 70 frames; mutation: 2 × (4 × 7 + 7 − 1) = 68. The
        // doubling comes from the banner stepping every second frame.
        const int framesShown = 2 * (c.repeats * c.frames + c.frames - 1);

        int frames = 0;
        // The bound of framesShown stops a banner that never hides after one extra frame, so the
        // count check fails instead of looping forever.
        while ((*state).*c.showing && frames <= framesShown)
        {
            frame();
            ++frames;
        }

        EXPECT_EQ(frames, framesShown);
        EXPECT_EQ(banner.loops, c.repeats);
        EXPECT_EQ(banner.getCurrentFrame(), 0);
    }
}

// Compares a sample of the pixels of a picture, from a row on, with the
// screen where the picture's corner is at (x, y).
::testing::AssertionResult sameArea(SDL_Surface* screen, SDL_Surface* picture, const int& x, const int& y,
                                    const int& firstRow)
{
    // Samples every third pixel across and down from firstRow, and reports the first screen point
    // that differs.
    for (int j = firstRow; j < picture->h; j += 3)
        for (int i = 0; i < picture->w; i += 3)
            if (!sameRgb(pixelAt(screen, x + i, y + j), pixelAt(picture, i, j)))
                return ::testing::AssertionFailure() << "differs at (" << x + i << "," << y + j << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(StateMainTest, TheWaterRunsOnFromQuarterToQuarter)
{
    startDemo();
    clearCreatures();
    state->food1->colour = N;
    state->food2->colour = N;
    // Frame 14 of a 16-frame sheet laid out 8 by 2, so the four quarters wrap past the end of the
    // sheet.
    state->background.setCurrentFrame(14);
    Animation water;
    ASSERT_EQ(water.loadFrames("images/background.png", 8, 2), 0);

    state->render();

    // Rendering draws the water but does not move its frame on.
    EXPECT_EQ(state->background.getCurrentFrame(), 14);
    struct Quarter
    {
        std::string name;
        int x, y, frame;
    };
    // From frame 14 each quarter shows the next frame: upper left 14, upper right 15, lower left
    // 0, lower right 1, counting modulo 16.
    const Quarter quarters[] = {
        {"lower right", 160, 120, 1}, {"lower left", 0, 120, 0}, {"upper right", 160, 0, 15}, {"upper left", 0, 0, 14}};
    SurfacePtr picture = makeSurface(160, 120, screen->format->BitsPerPixel);
    // The top 30 rows hold the score line and are not compared.
    const int belowScoreLine = 30;
    for (const Quarter& quarter : quarters)
    {
        SCOPED_TRACE(quarter.name);
        water.setCurrentFrame(quarter.frame);
        water.render(picture.get());
        EXPECT_TRUE(sameArea(screen, picture.get(), quarter.x, quarter.y, belowScoreLine));
        water.setCurrentFrame((quarter.frame + 1) % 16);
        water.render(picture.get());
        // The neighbouring frame must fail the same check, which shows the comparison can tell
        // frames apart.
        EXPECT_FALSE(sameArea(screen, picture.get(), quarter.x, quarter.y, belowScoreLine)) << "frames differ";
    }
}

// With the water gone, only the words are left to compare with the same
// words printed by a text of the same font.
TEST_F(StateMainTest, TheScoreLineAndTheBannerWords)
{
    startDemo();
    clearCreatures();
    state->food1->colour = N;
    state->food2->colour = N;
    // With the water and banner pictures gone, only the score line and the banner words remain on
    // black.
    state->background.image.clear();
    state->plagueBanner.image.clear();
    state->mutationBanner.image.clear();
    state->score.changeScore(3);
    state->plagueShowing = true;
    state->mutationShowing = true;
    fillAll(screen, Colour(BLACK));

    state->render();

    SurfacePtr expected = makeSurface(320, 240, screen->format->BitsPerPixel);
    fillAll(expected.get(), Colour(BLACK));
    Text words;
    ASSERT_EQ(words.loadFont("font/origami.ttf", 12), 0);
    words.setPosition(5, 5);
    words.print(expected.get(), "Score:3 Mult: 1X");
    words.setPosition(110, 115);
    words.setColour(Colour(GREEN));
    words.print(expected.get(), "THE PLAGUE!");
    // With relativity on, each print continues where the last one ended, so the five coloured
    // pieces spell the mutation banner from (110, 115) on.
    words.setRelativity(true);
    words.setPosition(110, 115);
    const struct
    {
        const char* letters;
        TARNIK_COLOURS colour;
    } pieces[] = {{"MU", GREEN}, {"TA", RED}, {"TI", BLUE}, {"ON", PURPLE}, {"!!", ORANGE}};
    for (const auto& piece : pieces)
    {
        words.setColour(Colour(piece.colour));
        words.print(expected.get(), piece.letters);
    }
    // Guards against an empty expected picture, which would make the pixel comparison pass
    // trivially.
    EXPECT_GT(countOtherThan(expected.get(), Colour(BLACK)), 0);
    EXPECT_TRUE(samePixels(screen, expected.get()));
    // Drawing the coloured banners must leave the score text's own colour white.
    EXPECT_EQ(state->hudText.getColour(), Colour(WHITE));
}

// Without its files the game runs on, unseen and silent.
TEST_F(StateMainTest, MissingDataLeavesTheGamePlayable)
{
    TempDir empty;
    // An empty working folder, so every data file is missing.
    std::filesystem::current_path(empty.path);
    // Played as Speed.
    startNormal(B);
    for (int n = 0; n < 30; ++n)
        frame();
    // The reach falls back to 16 pixels when the red sheet, which would give it, cannot be loaded.
    EXPECT_EQ(state->touchDistanceSq, TOUCH_DISTANCE_SQ) << "a 16-pixel reach without the red sheet";
    EXPECT_FALSE(state->snakes.empty());
}
} // namespace

/*
 * Tests the steering rules: how chooseModeAndTarget picks a brain mode and a target for one
 * creature from the leader at index 0 and a list of creature indices, how headingVelocity maps
 * headings onto velocity components, how steerAfterMove treats a working and an off brain, and
 * which mode each head colour gives. The fixture keeps its creatures in snakes and passes the same
 * FOOD and reach to every choice. Each creature starts with its brain off and its target UNCHOSEN,
 * so an unchanged pair means nothing was chosen.
 */
#include "game/Steering.h"

#include "tests/game/TestCreatures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const unsigned R = AMOEBA_RED;
const unsigned B = AMOEBA_BLUE;
const unsigned G = AMOEBA_GREEN;
const unsigned N = AMOEBA_NONE;

// Sixteen pixels of reach.
const unsigned TOUCH_DISTANCE_SQ = 256;
const Vector2df FOOD(150.0f, 160.0f);
// Far from the corner, the food and everyone else.
const Vector2df FAR_AWAY(250.0f, 200.0f);
// What a creature aims at before anything chooses for it.
const Vector2df UNCHOSEN(-7.0f, -7.0f);

class SteeringTest : public ::testing::Test
{
protected:
    // A creature of `length` segments of `colour` with its head and its
    // tail where given; its brain is off and its target unchosen.
    Snake& add(const unsigned& colour, const size_t& length, const Vector2df& head, const Vector2df& tail)
    {
        Snake snake = testcreatures::creature(std::vector<unsigned>(length, colour), head);
        // For a one-segment creature the last node is the head, so the tail given replaces the
        // head position; every caller passes the same point for both then.
        snake.nodes.back().position = tail;
        snake.target = UNCHOSEN;
        // The Snake lives on the heap, so the returned reference stays valid when later additions
        // grow snakes; tests hold such references across further adds.
        snakes.push_back(std::make_unique<Snake>(snake));
        return *snakes.back();
    }

    Snake& addFarAway(const unsigned& colour, const size_t& length = 3)
    {
        return add(colour, length, FAR_AWAY, FAR_AWAY);
    }

    void choose(const unsigned& index, const std::vector<int>& list)
    {
        Steering::chooseModeAndTarget(snakes, index, list, FOOD, TOUCH_DISTANCE_SQ);
    }

    void expectChoice(const unsigned& index, const int& mode, const Vector2df& target)
    {
        EXPECT_EQ(snakes[index]->brain.mode, mode);
        EXPECT_EQ(snakes[index]->target, target);
    }

    SnakeList snakes;
};
} // namespace

TEST_F(SteeringTest, AGreenLeaderSendsEveryOtherCreatureForagingForTheFood)
{
    // A one-segment green leader makes every other colour forage toward FOOD, even a creature
    // whose colour is none.
    addFarAway(G, 1);
    for (const unsigned colour : {R, B, G, N})
        addFarAway(colour);
    for (unsigned i = 1; i < snakes.size(); ++i)
    {
        SCOPED_TRACE(i);
        choose(i, {0, 1, 2, 3, 4});
        expectChoice(i, BRAIN_FORAGE, FOOD);
    }
}

TEST_F(SteeringTest, ABlueLeaderIsHarmlessFromEightSegmentsAndFledOnlyWhenTheScanHits)
{
    struct Case
    {
        std::string name;
        size_t leaderLength;
        std::vector<int> list;
        int mode;
        Vector2df target;
    };
    // From eight segments a blue leader gives forage even with an empty list. At seven the flee
    // scan runs: {0} scans nothing, and {0, 1} scans only the far-away leader because position 1
    // is creature 1's own and also the last, so the choice is left as it was.
    const Case cases[] = {
        {"eight segments: forage", 8, {}, BRAIN_FORAGE, FOOD},
        {"seven, alone in the quadrant: unchanged", 7, {0}, BRAIN_OFF, UNCHOSEN},
        {"seven, nobody near the corner: unchanged", 7, {0, 1}, BRAIN_OFF, UNCHOSEN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        snakes.clear();
        addFarAway(B, c.leaderLength);
        addFarAway(R);
        choose(1, c.list);
        expectChoice(1, c.mode, c.target);
    }
}

TEST_F(SteeringTest, TheFleeScanChainsFromHeadToHeadAndPassesOverTheOwnPosition)
{
    add(B, 7, Vector2df(15.0f, 15.0f), FAR_AWAY);
    add(R, 3, Vector2df(10.0f, 0.0f), FAR_AWAY);
    add(R, 3, Vector2df(20.0f, 5.0f), FAR_AWAY);
    // At the last position, which the scan never reaches.
    add(R, 3, Vector2df(12.0f, 12.0f), FAR_AWAY);
    // Positions 0 to 2 hold creatures 1, 2 and 0, and position 3 is last, so creature 3 sees all
    // three heads while creatures 1 and 2 each lose their own position.
    const std::vector<int> list{1, 2, 0, 3};
    struct Case
    {
        unsigned index;
        Vector2df target;
    };
    // Heads (10, 0), then (20, 5) - (10, 0), then (15, 15) - (10, 5); the
    // position equal to the creature's index drops out of the chain.
    const Case cases[] = {{1, {5.0f, 15.0f}}, {2, {10.0f, 5.0f}}, {3, {5.0f, 10.0f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        choose(c.index, list);
        expectChoice(c.index, BRAIN_FLEE, c.target);
    }
}

TEST_F(SteeringTest, ARedLeaderShorterThanFiveOrAloneSendsTheOthersHuntingTheFood)
{
    struct Case
    {
        size_t leaderLength;
        std::vector<int> list;
    };
    // With lengths 4 and 1, below five, blue's tail at (5, 5) near the corner is ignored; a
    // five-segment leader with the one-entry list and a nine-segment one with no list count as
    // alone and also give the food.
    const Case cases[] = {{4, {0, 1, 2}}, {1, {0, 1, 2}}, {5, {0}}, {9, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.leaderLength);
        snakes.clear();
        addFarAway(R, c.leaderLength);
        add(B, 3, FAR_AWAY, Vector2df(5.0f, 5.0f));
        addFarAway(G);
        choose(2, c.list);
        expectChoice(2, BRAIN_HUNT, FOOD);
    }
}

TEST_F(SteeringTest, TheHuntScanStartsAtTheCornerAndJumpsToTheFoodAtTheOwnPosition)
{
    addFarAway(R, 5);
    addFarAway(B);
    addFarAway(G);
    // Creature 1 reaches its own position 1 and jumps to the food; nothing after that is scanned
    // because position 2 is last.
    choose(1, {0, 1, 2});
    // Creature 2 sits at the last position, so it never jumps, and no far-away tail is within
    // reach of the corner (0, 0).
    choose(2, {0, 1, 2});
    expectChoice(1, BRAIN_HUNT, FOOD);
    expectChoice(2, BRAIN_HUNT, Vector2df(0.0f, 0.0f));
}

TEST_F(SteeringTest, TheHuntScanMovesOnToATailWithinReach)
{
    addFarAway(R, 5);
    // Its tail lies near the corner.
    add(B, 3, FAR_AWAY, Vector2df(5.0f, 5.0f));
    add(G, 3, FAR_AWAY, FAR_AWAY);
    // Its tail lies near the food.
    add(G, 3, FAR_AWAY, Vector2df(FOOD.x + 9.0f, FOOD.y - 9.0f));
    // The corner (0, 0) moves to blue's tail (5, 5), at squared distance 50, which is within 256;
    // position 2 is last.
    choose(2, {0, 1, 2});
    expectChoice(2, BRAIN_HUNT, Vector2df(5.0f, 5.0f));
    // Entry 2's tail is far from the corner, position 1 jumps to the food, and entry 3's tail lies
    // at squared distance 81 + 81 = 162 from the food, so it becomes the target; entry 0 is last
    // and skipped.
    choose(1, {2, 1, 3, 0});
    expectChoice(1, BRAIN_HUNT, Vector2df(FOOD.x + 9.0f, FOOD.y - 9.0f));
}

TEST_F(SteeringTest, EveryEntryNamingNoLivingCreatureEndsTheScanOnePositionEarlier)
{
    addFarAway(R, 5);
    add(B, 3, FAR_AWAY, Vector2df(6.0f, 6.0f));
    add(G, 3, FAR_AWAY, Vector2df(3.0f, 3.0f));
    addFarAway(B);
    Snake& dead = addFarAway(G);
    // With no nodes and no lastPositions, the creature has no segments and counts as not living.
    dead.nodes.clear();
    dead.lastPositions.clear();
    struct Case
    {
        std::string name;
        int first;
        Vector2df target;
    };
    // The list is {first, 2, 1, 0}: creature 2's tail is near the corner
    // and creature 1's near that; the last position is never looked at.
    const Case cases[] = {
        {"the leader", 0, {6.0f, 6.0f}},
        {"a creature without segments", 4, {3.0f, 3.0f}},
        {"an index past the creatures", 9, {3.0f, 3.0f}},
        {"a blanked entry", -1, {3.0f, 3.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // With the leader first, the corner moves to (3, 3), at squared distance 18, then to (6,
        // 6), again 18 away. An invalid first entry moves the end of the scan back to position 1,
        // so (3, 3) stays.
        choose(3, {c.first, 2, 1, 0});
        expectChoice(3, BRAIN_HUNT, c.target);
    }
}

TEST_F(SteeringTest, TheLastEntryOfTheListIsNeverScanned)
{
    addFarAway(R, 5);
    add(B, 3, FAR_AWAY, Vector2df(3.0f, 3.0f));
    addFarAway(G);
    // Position 1 is last, so blue's tail at (3, 3) is never checked and creature 2 keeps the
    // corner.
    choose(2, {0, 1});
    expectChoice(2, BRAIN_HUNT, Vector2df(0.0f, 0.0f));
}

TEST_F(SteeringTest, NothingIsChosenForTheLeaderOrWithoutALeaderToRead)
{
    Snake& leader = addFarAway(G);
    Snake& other = addFarAway(R);
    // The leader itself is never given a choice; indices 2 and 4000000000 name no creature and are
    // called only to show that they return.
    choose(0, {0, 1});
    expectChoice(0, BRAIN_OFF, UNCHOSEN);
    choose(2, {0, 1});
    choose(4000000000u, {0, 1});

    // A leader whose head colour is none, or a leader without segments, leaves the others
    // unchosen.
    leader.nodes[0].colour = N;
    choose(1, {0, 1});
    expectChoice(1, BRAIN_OFF, UNCHOSEN);

    leader.nodes[0].colour = G;
    leader.nodes.clear();
    leader.lastPositions.clear();
    choose(1, {0, 1});
    EXPECT_EQ(other.brain.mode, BRAIN_OFF);
    EXPECT_EQ(other.target, UNCHOSEN);
}

TEST(SteeringHeadingTest, EachHeadingSetsItsComponentsAndLeavesTheOthers)
{
    struct Case
    {
        unsigned direction;
        Vector2df velocity;
    };
    const Vector2df before(0.5f, -2.0f);
    // Headings 0 and 1 set y to -1 or 1, headings 2 and 3 set x, and 4 to 7 set both; 8 and 99
    // return the velocity unchanged.
    const Case cases[] = {
        {0, {0.5f, -1.0f}}, {1, {0.5f, 1.0f}},   {2, {-1.0f, -2.0f}}, {3, {1.0f, -2.0f}}, {4, {-1.0f, -1.0f}},
        {5, {1.0f, -1.0f}}, {6, {-1.0f, 1.0f}}, {7, {1.0f, 1.0f}},   {8, before},         {99, before},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(Steering::headingVelocity(c.direction, before), c.velocity);
    }
}

TEST(SteeringHeadingTest, AfterAMoveOnlyAWorkingBrainJudgesTheStepAndSetsTheVelocity)
{
    struct Case
    {
        int mode;
        unsigned lastDistance;
        Vector2df velocity;
    };
    // The step from (100, 100) to (100, 99) comes closer to (100, 0), so a
    // hunter keeps heading 3 (right) and takes its x velocity.
    const Case cases[] = {{BRAIN_HUNT, 10000, {1.0f, -1.0f}}, {BRAIN_OFF, 99999, {0.0f, -1.0f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Snake snake = testcreatures::creature({R}, Vector2df(100.5f, 100.5f));
        snake.brain.mode = c.mode;
        snake.brain.direction = 3;
        snake.target = Vector2df(100.0f, 0.0f);
        snake.velocity = Vector2df(0.0f, -1.0f);
        snake.move();
        Steering::steerAfterMove(snake);
        EXPECT_EQ(snake.brain.lastDistance, c.lastDistance);
        EXPECT_EQ(snake.brain.direction, 3u);
        EXPECT_EQ(snake.velocity, c.velocity);
    }
}

TEST(SteeringHeadingTest, ABrainThatIsOnTakesTheModeOfItsHeadColour)
{
    struct Case
    {
        unsigned colour;
        int mode;
    };
    // A head colour of none gives back the mode passed in, as the last check with BRAIN_FORAGE
    // shows; 0 gives BRAIN_OFF here.
    const Case cases[] = {{R, BRAIN_HUNT}, {G, BRAIN_FORAGE}, {B, BRAIN_FLEE}, {N, BRAIN_OFF}, {0, BRAIN_OFF}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(Steering::modeForColour(c.colour, BRAIN_OFF), c.mode);
    }
    EXPECT_EQ(Steering::modeForColour(N, BRAIN_FORAGE), BRAIN_FORAGE);
}

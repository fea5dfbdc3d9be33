/*
 * Checks a creature built as a chain of coloured segments, head first, with a lastPositions list
 * kept parallel to the segments. It also carries red, blue and green tallies, a steering brain and
 * a target. Creatures come from the testcreatures helpers, which put the head at 100,100 unless
 * told otherwise, and colours and positions are read back through the same helpers. Eating,
 * erasing, mutation, moving with wrap-around and splitting are each traced against exact numbers,
 * with the shared random generator seeded wherever a draw is made. Drawing is checked on a real
 * video surface with three plain amoeba sprites.
 */
#include "game/Snake.h"

#include "engine/graphics/AnimatedSprite.h"
#include "engine/util/Random.h"
#include "engine/util/RandomGenerator.h"
#include "tests/engine/graphics/DrawingFixture.h"
#include "tests/game/TestCreatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using testcreatures::coloursOf;
using testcreatures::creature;
using testcreatures::positionsOf;

namespace
{
const unsigned R = AMOEBA_RED;
const unsigned B = AMOEBA_BLUE;
const unsigned G = AMOEBA_GREEN;
const unsigned N = AMOEBA_NONE;

// The three tallies count red, blue and green, as setHeadColour shows: a red head restarts them at
// 1,0,0, a blue head at 0,1,0 and a green head at 0,0,1.
struct Tallies
{
    unsigned strength;
    unsigned speed;
    unsigned poison;
};

void expectTallies(const Snake& snake, const Tallies& expected)
{
    EXPECT_EQ(snake.strengthCount, expected.strength);
    EXPECT_EQ(snake.speedCount, expected.speed);
    EXPECT_EQ(snake.poisonCount, expected.poison);
}

void setTallies(Snake& snake, const Tallies& tallies)
{
    snake.strengthCount = tallies.strength;
    snake.speedCount = tallies.speed;
    snake.poisonCount = tallies.poison;
}

// Every meal lies at 30,40, away from the default head at 100,100, so new segments can be told
// apart by their position.
Node food(const unsigned& colour)
{
    return Node(Vector2df(30.0f, 40.0f), colour);
}
} // namespace

TEST(SnakeTest, StartsAsOneUncolouredHeadWithItsBrainOffAndARandomTarget)
{
    Random::setSeed(1234);
    const Snake snake(Vector2df(50.0f, 150.0f));

    RandomGenerator expected(1234);
    // The constructor makes three draws in order: the brain's heading, then the target's x, then
    // its y. Each target coordinate is 10 plus a draw mod 221, so it falls between 10 and 230.
    const unsigned direction = static_cast<unsigned>(expected.next() % 8);
    const float targetX = static_cast<float>(10 + expected.next() % 221);
    const float targetY = static_cast<float>(10 + expected.next() % 221);

    ASSERT_EQ(snake.nodes.size(), 1u);
    EXPECT_EQ(snake.nodes[0].colour, N);
    EXPECT_EQ(snake.nodes[0].position, Vector2df(50.0f, 150.0f));
    EXPECT_EQ(snake.lastPositions, std::vector<Vector2df>{Vector2df(50.0f, 150.0f)});
    EXPECT_EQ(snake.velocity, Vector2df(0.0f, 0.0f));
    // A new creature may reach 12 segments before isTooLong holds.
    EXPECT_EQ(snake.splitLength, 12u);
    expectTallies(snake, {0, 0, 0});
    EXPECT_EQ(snake.brain.mode, BRAIN_OFF);
    EXPECT_EQ(snake.brain.lastDistance, 99999u);
    EXPECT_EQ(snake.brain.direction, direction);
    EXPECT_EQ(snake.target, Vector2df(targetX, targetY));
}

TEST(SnakeTest, SetHeadColourRestartsTheTalliesFromThatColour)
{
    struct Case
    {
        unsigned colour;
        Tallies tallies;
    };
    // N and a colour value of 0 both become the head's colour and both leave all three tallies at
    // zero.
    const Case cases[] = {{R, {1, 0, 0}}, {B, {0, 1, 0}}, {G, {0, 0, 1}}, {N, {0, 0, 0}}, {0, {0, 0, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        Snake snake = creature({R, B});
        setTallies(snake, {5, 6, 7});
        snake.setHeadColour(c.colour);
        EXPECT_EQ(coloursOf(snake), (std::vector<unsigned>{c.colour, B}));
        expectTallies(snake, c.tallies);
    }
}

TEST(SnakeTest, SetHeadColourOfACreatureWithoutSegmentsOnlySetsTheTallies)
{
    Snake snake = creature({R});
    snake.nodes.clear();
    snake.lastPositions.clear();
    // With no head to recolour, only the tallies restart, here at 0,0,1 for green.
    snake.setHeadColour(G);
    EXPECT_TRUE(snake.nodes.empty());
    expectTallies(snake, {0, 0, 1});
}

TEST(SnakeTest, FindStrongestTypeLetsBlueWinTiesThenGreenThenRed)
{
    struct Case
    {
        Tallies tallies;
        unsigned strongest;
    };
    // Ties go to blue first, then green, then red: 3,3,0 gives blue and 3,0,3 gives green. All
    // zeros give 0 rather than a colour.
    const Case cases[] = {
        {{2, 2, 2}, B}, {{3, 2, 2}, R}, {{0, 0, 0}, 0}, {{3, 3, 0}, B}, {{3, 0, 3}, G},
        {{2, 1, 3}, G}, {{1, 0, 0}, R}, {{0, 0, 1}, G}, {{0, 4, 4}, B}, {{0, 1, 0}, B},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tallies.strength << " " << c.tallies.speed << " " << c.tallies.poison);
        Snake snake = creature({R});
        setTallies(snake, c.tallies);
        EXPECT_EQ(snake.findStrongestType(), c.strongest);
    }
}

TEST(SnakeTest, EatGrowsOrPoisonsByTheColoursOfMealAndHead)
{
    struct Case
    {
        std::string name;
        std::vector<unsigned> before;
        unsigned meal;
        std::vector<unsigned> after;
        Tallies tallies;
    };
    // Red food adds two red segments whatever the head. Blue and uncoloured food add two segments
    // to a head of their own colour and one otherwise. Green food adds one segment to a green
    // head; with any other head it recolours a non-green tail, removes a green tail, or turns a
    // lone red head green.
    const Case cases[] = {
        {"red food always gives two", {R}, R, {R, R, R}, {3, 0, 0}},
        {"red food costs speed", {B}, R, {B, R, R}, {2, 0, 0}},
        {"blue food gives a blue head two", {B}, B, {B, B, B}, {0, 3, 0}},
        {"blue food gives another head one", {R}, B, {R, B}, {1, 1, 0}},
        {"green food grows a green head by one", {G}, G, {G, G}, {0, 0, 2}},
        {"green food turns a red tail green", {R, R, R}, G, {R, R, G}, {0, 1, 1}},
        {"green food turns a blue tail green", {B, B}, G, {B, G}, {1, 0, 1}},
        {"green food turns an uncoloured tail green", {R, N}, G, {R, G}, {1, 0, 1}},
        {"green food eats a green tail", {R, G}, G, {R}, {1, 0, 1}},
        {"green food poisons a lone red head", {R}, G, {G}, {0, 1, 1}},
        {"uncoloured food gives an uncoloured head two", {N}, N, {N, N, N}, {0, 0, 0}},
        {"uncoloured food gives a red head one", {R}, N, {R, N}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Snake snake = creature(c.before);
        const Node meal = food(c.meal);
        snake.eat(&meal);
        EXPECT_EQ(coloursOf(snake), c.after);
        // After every meal lastPositions still holds one entry per segment.
        EXPECT_EQ(snake.lastPositions.size(), snake.nodes.size());
        expectTallies(snake, c.tallies);
    }
}

TEST(SnakeTest, EatAddsSegmentsWhereTheFoodLayAndAimsThere)
{
    Snake snake = creature({R});
    const Node meal = food(R);
    snake.eat(&meal);
    // The head stays where it was, and both new segments and their last positions start at the
    // meal's position; the creature then aims at the meal.
    const std::vector<Vector2df> expected{Vector2df(100.0f, 100.0f), meal.position, meal.position};
    EXPECT_EQ(positionsOf(snake), expected);
    EXPECT_EQ(snake.lastPositions, expected);
    EXPECT_EQ(snake.target, meal.position);
}

TEST(SnakeTest, BlueFoodRaisesSpeedOnlyUpToTheCapOfTheHeadsType)
{
    struct Case
    {
        unsigned head;
        size_t segments;
        unsigned speed;
    };
    // Five blue meals each.
    const Case cases[] = {{B, 11, 6}, {R, 6, 4}, {G, 6, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.head);
        Snake snake = creature({c.head});
        const Node meal = food(B);
        for (int i = 0; i < 5; ++i)
            snake.eat(&meal);
        EXPECT_EQ(snake.nodes.size(), c.segments);
        EXPECT_EQ(snake.speedCount, c.speed);
    }
}

TEST(SnakeTest, EatingItsOwnSegmentCopiesTheMealBeforeGrowing)
{
    Snake snake = creature({R, B, G});
    // The meal is the head itself, held inside nodes, which grows by two; the new segments still
    // take the head's red colour and its 100,100 position.
    snake.eat(&snake.nodes[0]);
    EXPECT_EQ(coloursOf(snake), (std::vector<unsigned>{R, B, G, R, R}));
    EXPECT_EQ(snake.nodes[3].position, Vector2df(100.0f, 100.0f));
    EXPECT_EQ(snake.nodes[4].position, Vector2df(100.0f, 100.0f));
}

TEST(SnakeTest, ACreatureWithoutSegmentsEatsNothing)
{
    Snake snake = creature({R});
    snake.nodes.clear();
    snake.lastPositions.clear();
    const Vector2df target = snake.target;
    const Node meal = food(G);
    snake.eat(&meal);
    // Neither a meal nor nullptr changes a creature with no segments, and its tallies keep the
    // 1,0,0 that creature gave the red head.
    snake.eat(nullptr);
    EXPECT_TRUE(snake.nodes.empty());
    EXPECT_TRUE(snake.lastPositions.empty());
    EXPECT_EQ(snake.target, target);
    expectTallies(snake, {1, 0, 0});
}

TEST(SnakeTest, EraseNodeRemovesOnlyAnExistingSegmentAndItsLastPosition)
{
    struct Case
    {
        unsigned index;
        bool erased;
        std::vector<unsigned> after;
    };
    // Index 3 is one past the end and 4000000000 is far beyond it; both return false and change
    // nothing.
    const Case cases[] = {
        {0, true, {B, G}}, {1, true, {R, G}}, {2, true, {R, B}}, {3, false, {R, B, G}}, {4000000000u, false, {R, B, G}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        Snake snake = creature({R, B, G});
        setTallies(snake, {2, 3, 4});
        EXPECT_EQ(snake.eraseNode(c.index), c.erased);
        EXPECT_EQ(coloursOf(snake), c.after);
        EXPECT_EQ(snake.lastPositions, positionsOf(snake));
        // Erasing a segment leaves the tallies alone.
        expectTallies(snake, {2, 3, 4});
    }
}

TEST(SnakeTest, MutationRecoloursEverySegmentFromItsOwnDraw)
{
    Snake snake = creature(std::vector<unsigned>(40, N));
    setTallies(snake, {2, 3, 4});
    Random::setSeed(77);
    snake.mutation();

    RandomGenerator drawn(77);
    std::vector<unsigned> expected;
    for (size_t k = 0; k < snake.nodes.size(); ++k)
    {
        // Mutation makes one draw per segment, from head to tail. 1 + draw mod 8 maps 1 to 3 to
        // blue, 4 to 7 to green and 8 to red.
        const int draw = 1 + drawn.next() % 8;
        expected.push_back(draw <= 3 ? B : (draw <= 7 ? G : R));
    }
    for (const unsigned colour : {R, B, G})
        ASSERT_NE(std::count(expected.begin(), expected.end(), colour), 0) << "the seed misses colour " << colour;
    EXPECT_EQ(coloursOf(snake), expected);
    // Mutation recolours the segments without touching the tallies.
    expectTallies(snake, {2, 3, 4});
}

TEST(SnakeTest, DisableBrainTurnsSteeringOff)
{
    Snake snake = creature({R});
    snake.brain.mode = BRAIN_FLEE;
    snake.disableBrain();
    EXPECT_EQ(snake.brain.mode, BRAIN_OFF);
}

TEST(SnakeTest, MoveLetsTheBodyFollowTheHead)
{
    Snake snake = creature({R, B, G});
    snake.velocity = Vector2df(0.0f, 1.0f);
    const std::vector<Vector2df> before = positionsOf(snake);
    snake.move();
    EXPECT_EQ(snake.lastPositions, before);
    // After a move, lastPositions holds where each segment was, the head has moved by the
    // velocity, and each other segment has taken the old place of the one ahead.
    EXPECT_EQ(positionsOf(snake), (std::vector<Vector2df>{Vector2df(100.0f, 101.0f), before[0], before[1]}));
}

TEST(SnakeTest, MoveScalesUnitVelocityBySpeedThenSlowsItDown)
{
    struct Case
    {
        unsigned speed;
        Vector2df velocity;
        Vector2df after;
    };
    // When speed is above 1, each velocity component of exactly 1 or -1 is multiplied by the
    // speed, and then the whole velocity by 0.8. So speed 2 turns 0.5,1 into 0.4,1.6, while 2.4 is
    // only slowed to 1.92. At speed 1 or 0 the velocity stays as it is, and the head moves by the
    // result.
    const Case cases[] = {
        {3, {1.0f, 0.0f}, {3.0f * 0.8f, 0.0f}},
        {3, {-1.0f, 1.0f}, {-3.0f * 0.8f, 3.0f * 0.8f}},
        {6, {1.0f, -1.0f}, {6.0f * 0.8f, -6.0f * 0.8f}},
        {2, {0.5f, 1.0f}, {0.5f * 0.8f, 2.0f * 0.8f}},
        {3, {2.4f, 0.0f}, {2.4f * 0.8f, 0.0f}},
        {1, {1.0f, 0.5f}, {1.0f, 0.5f}},
        {0, {0.5f, -1.0f}, {0.5f, -1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.velocity.x << "," << c.velocity.y);
        Snake snake = creature({B});
        snake.speedCount = c.speed;
        snake.velocity = c.velocity;
        snake.move();
        EXPECT_FLOAT_EQ(snake.velocity.x, c.after.x);
        EXPECT_FLOAT_EQ(snake.velocity.y, c.after.y);
        EXPECT_FLOAT_EQ(snake.nodes[0].position.x, 100.0f + c.after.x);
        EXPECT_FLOAT_EQ(snake.nodes[0].position.y, 100.0f + c.after.y);
    }
}

TEST(SnakeTest, AFastCreatureCoastsSlowerEachFrameWithoutNewInput)
{
    Snake snake = creature({B});
    snake.speedCount = 3;
    snake.velocity = Vector2df(1.0f, 0.0f);
    snake.move();
    // 1 x 3 x 0.8 = 2.4, so the head reaches 102.4.
    EXPECT_FLOAT_EQ(snake.nodes[0].position.x, 102.4f);
    snake.move();
    // The second step starts from 2.4, which is not a unit component, so it is only slowed: 2.4 x
    // 0.8 = 1.92.
    EXPECT_NEAR(snake.nodes[0].position.x - snake.lastPositions[0].x, 1.92f, 1e-4f);
    EXPECT_FLOAT_EQ(snake.velocity.x, 1.92f);
}

TEST(SnakeTest, MoveWrapsTheHeadRoundTheScreenEdges)
{
    struct Case
    {
        Vector2df head;
        Vector2df velocity;
        Vector2df after;
    };
    // A head at 313 or more that is not moving left jumps across and lands its step past 0: 313
    // plus 1 gives 1, and 313 standing still gives 0. A head below 0 that is moving left lands at
    // 319, while heads at 312 and 0 just step over the line. The y axis does the same with 233 and
    // 239, and a corner wraps both.
    const Case cases[] = {
        {{313.0f, 50.0f}, {1.0f, 0.0f}, {1.0f, 50.0f}},
        {{-0.5f, 50.0f}, {-1.0f, 0.0f}, {319.0f, 50.0f}},
        {{312.0f, 50.0f}, {1.0f, 0.0f}, {313.0f, 50.0f}},
        {{0.0f, 50.0f}, {-1.0f, 0.0f}, {-1.0f, 50.0f}},
        {{313.0f, 50.0f}, {-1.0f, 0.0f}, {312.0f, 50.0f}},
        {{-0.5f, 50.0f}, {0.0f, 0.0f}, {-0.5f, 50.0f}},
        {{313.0f, 50.0f}, {0.0f, 0.0f}, {0.0f, 50.0f}},
        {{50.0f, 233.0f}, {0.0f, 1.0f}, {50.0f, 1.0f}},
        {{50.0f, -0.5f}, {0.0f, -1.0f}, {50.0f, 239.0f}},
        {{50.0f, 232.0f}, {0.0f, 1.0f}, {50.0f, 233.0f}},
        {{50.0f, 233.0f}, {0.0f, -1.0f}, {50.0f, 232.0f}},
        {{313.0f, 233.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.head.x << "," << c.head.y << " by " << c.velocity.x << ","
                                        << c.velocity.y);
        Snake snake = creature({R, R}, c.head);
        snake.velocity = c.velocity;
        snake.move();
        EXPECT_FLOAT_EQ(snake.nodes[0].position.x, c.after.x);
        EXPECT_FLOAT_EQ(snake.nodes[0].position.y, c.after.y);
        // The second segment takes the head's place from before the move, whether the head wrapped
        // or not.
        EXPECT_EQ(snake.nodes[1].position, c.head);
    }
}

TEST(SnakeTest, MoveOfACreatureWithoutSegmentsDoesNothing)
{
    Snake snake = creature({R});
    snake.nodes.clear();
    snake.lastPositions.clear();
    snake.velocity = Vector2df(1.0f, 1.0f);
    snake.move();
    EXPECT_TRUE(snake.nodes.empty());
    EXPECT_TRUE(snake.lastPositions.empty());
}

TEST(SnakeTest, ACreatureIsTooLongOnlyBeyondItsSplitLength)
{
    Snake snake = creature(std::vector<unsigned>(12, R));
    // Twelve segments equal the split length, which is not too long; a thirteenth makes it too
    // long.
    EXPECT_FALSE(snake.isTooLong());
    snake.nodes.push_back(Node());
    EXPECT_TRUE(snake.isTooLong());
}

TEST(SnakeTest, SplitOfThirteenKeepsHeadAndBackEightAndFeedsTheFrontToANewCreature)
{
    std::vector<unsigned> colours{R};
    for (int k = 1; k < 13; ++k)
        colours.push_back(k % 2 ? B : G);
    Snake parent = creature(colours);
    // Blue has the highest tally, so the split recolours the head blue and restarts the tallies at
    // 0,1,0.
    setTallies(parent, {1, 3, 2});
    parent.velocity = Vector2df(1.0f, 0.5f);
    parent.brain.mode = BRAIN_FLEE;
    const std::vector<Vector2df> before = positionsOf(parent);

    const std::unique_ptr<Snake> child = parent.split();

    ASSERT_NE(child, nullptr);
    // The parent keeps its head position and segments 6 to 12, that is from index 13 / 2 = 6 to
    // the tail; segments 1 to 5 leave it.
    const std::vector<Vector2df> kept{before[0], before[6], before[7],  before[8],
                                      before[9], before[10], before[11], before[12]};
    EXPECT_EQ(positionsOf(parent), kept);
    EXPECT_EQ(parent.lastPositions, kept);
    // Only the head takes blue; the kept body keeps its own colours, alternating G and B from
    // segment 6.
    EXPECT_EQ(coloursOf(parent), (std::vector<unsigned>{B, G, B, G, B, G, B, G}));
    expectTallies(parent, {0, 1, 0});
    // The parent's split length rises by 5, from 12 to 17.
    EXPECT_EQ(parent.splitLength, 17u);
    // Each component of the parent's velocity is rounded down, with 0 turned into -1: 1 stays 1,
    // and 0.5 drops to 0 and then becomes -1.
    EXPECT_EQ(parent.velocity, Vector2df(1.0f, -1.0f));
    EXPECT_EQ(parent.brain.mode, BRAIN_FLEE);

    // The new creature's red head eats the parent's red head: two segments.
    const Vector2df childHead(before[12].x - 1.0f, before[12].y - 0.5f);
    // Eight kept segments give one meal, the parent's old red head at before[0], which the child's
    // red head eats as two segments.
    EXPECT_EQ(positionsOf(*child), (std::vector<Vector2df>{childHead, before[0], before[0]}));
    EXPECT_EQ(child->lastPositions, positionsOf(*child));
    EXPECT_EQ(coloursOf(*child), (std::vector<unsigned>{R, R, R}));
    expectTallies(*child, {3, 0, 0});
    EXPECT_EQ(child->splitLength, 20u);
    // The child's components are the negated velocity rounded down, and -1 and -0.5 both give -1;
    // both creatures keep the flee mode.
    EXPECT_EQ(child->velocity, Vector2df(-1.0f, -1.0f));
    EXPECT_EQ(child->brain.mode, BRAIN_FLEE);
}

TEST(SnakeTest, SplitKeepsTheBackHalfAndFeedsOneFrontSegmentPerFiveKept)
{
    struct Case
    {
        size_t segments;
        std::vector<size_t> kept;
        size_t childLength;
    };
    // The parent keeps its head plus every segment from index n / 2 to the tail. The child gets
    // one meal per five kept segments, rounded down: 25 segments keep 14 and feed 2, giving a
    // child of 3, while 2 or 1 segments keep all and feed none, leaving the child a lone head.
    const Case cases[] = {
        {25, {0, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, 3},
        {14, {0, 7, 8, 9, 10, 11, 12, 13}, 2},
        {10, {0, 5, 6, 7, 8, 9}, 2},
        {2, {0, 1}, 1},
        {1, {0}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.segments);
        // Green on green: every meal adds exactly one segment.
        Snake parent = creature(std::vector<unsigned>(c.segments, G));
        const std::vector<Vector2df> before = positionsOf(parent);
        const std::unique_ptr<Snake> child = parent.split();
        ASSERT_NE(child, nullptr);
        std::vector<Vector2df> kept;
        for (const size_t k : c.kept)
            kept.push_back(before[k]);
        EXPECT_EQ(positionsOf(parent), kept);
        EXPECT_EQ(child->nodes.size(), c.childLength);
        // The child's head takes the parent's head colour even when nothing is fed.
        EXPECT_EQ(child->nodes[0].colour, G);
    }
}

TEST(SnakeTest, SplitRoundsVelocitiesDownToWholePixelsAndNeverLeavesZero)
{
    struct Case
    {
        float velocity;
        float parent;
        float child;
    };
    // Parent components are rounded down and child components are the negation rounded down; a 0
    // becomes -1 for the parent and 1 for the child. So 2.4 gives 2 and -3, and -0.5 gives -1 and
    // 1, since 0.5 rounds down to 0.
    const Case cases[] = {
        {0.5f, -1.0f, -1.0f}, {1.0f, 1.0f, -1.0f},   {-1.0f, -1.0f, 1.0f}, {-0.5f, -1.0f, 1.0f},
        {0.0f, -1.0f, 1.0f},  {2.4f, 2.0f, -3.0f},   {-2.4f, -3.0f, 2.0f}, {1.92f, 1.0f, -2.0f},
        {4.8f, 4.0f, -5.0f},  {-4.8f, -5.0f, 4.0f},  {3.0f, 3.0f, -3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.velocity);
        Snake parent = creature(std::vector<unsigned>(13, R));
        parent.velocity = Vector2df(c.velocity, c.velocity);
        const std::unique_ptr<Snake> child = parent.split();
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(parent.velocity, Vector2df(c.parent, c.parent));
        EXPECT_EQ(child->velocity, Vector2df(c.child, c.child));
    }
}

TEST(SnakeTest, SplitOfACreatureWithoutSegmentsMakesNothing)
{
    Snake snake = creature({R});
    snake.nodes.clear();
    snake.lastPositions.clear();
    // A creature with no segments returns no child and keeps its split length of 12.
    EXPECT_EQ(snake.split(), nullptr);
    EXPECT_EQ(snake.splitLength, 12u);
}

namespace
{
const Colour RED_AMOEBA(200, 0, 0);
const Colour GREEN_AMOEBA(0, 200, 0);
const Colour BLUE_AMOEBA(0, 0, 200);
// Side of each square sprite, in pixels.
const int AMOEBA_SIZE = 8;

// Draws creatures with three plain 8x8 amoebas whose top-left pixel is
// the (black) transparent key. The sprites are made once the screen is
// open, as they draw onto the screen of their making.
class SnakeRenderTest : public VideoModeFixture
{
protected:
    void SetUp() override
    {
        VideoModeFixture::SetUp();
        // The screen is cleared to black first, so every pixel that nothing draws on reads as
        // black.
        fillAll(screen, Colour(0, 0, 0));
        red = load(RED_AMOEBA, "red.bmp");
        green = load(GREEN_AMOEBA, "green.bmp");
        blue = load(BLUE_AMOEBA, "blue.bmp");
    }

    std::unique_ptr<AnimatedSprite> load(const Colour& colour, const std::string& name)
    {
        SurfacePtr picture = makeSurface(AMOEBA_SIZE, AMOEBA_SIZE);
        fillAll(picture.get(), colour);
        // The top-left pixel is painted black, the transparent key, so a drawn sprite shows every
        // pixel but that one.
        fillArea(picture.get(), 0, 0, 1, 1, Colour(0, 0, 0));
        auto sprite = std::make_unique<AnimatedSprite>();
        // The picture is saved as a bitmap among the test's files and loaded from there; a result
        // of 0 from loadFrames is what the test takes as success.
        EXPECT_EQ(sprite->loadFrames(saveBmp(picture.get(), files.file(name)), 1, 1), 0);
        return sprite;
    }

    // Passes the red, green and blue sprites to render in that order.
    void render(const Snake& snake) { snake.render(*red, *green, *blue); }

    std::unique_ptr<AnimatedSprite> red;
    std::unique_ptr<AnimatedSprite> green;
    std::unique_ptr<AnimatedSprite> blue;
};
} // namespace

TEST_F(SnakeRenderTest, DrawsFromTheTailSoThatTheHeadLiesOnTop)
{
    Snake snake = creature({R, B, G, N});
    snake.nodes[0].position = Vector2df(10.7f, 10.9f);
    snake.nodes[1].position = Vector2df(14.0f, 14.0f);
    snake.nodes[2].position = Vector2df(16.0f, 16.0f);
    snake.nodes[3].position = Vector2df(40.0f, 40.0f);
    // Drawing goes from the tail to the head, so each segment is covered by the one ahead; the
    // uncoloured tail at 40,40 is not drawn.
    render(snake);

    // Each segment covers the one behind it; truncation puts the head at (10, 10).
    EXPECT_TRUE(shows(screen, 15, 15, RED_AMOEBA));
    // The head at 10.7,10.9 truncates to 10,10, and its top-left pixel is transparent, so 10,11 is
    // checked instead; 15,15 and 15,21 show that red covers blue only where the head reaches.
    EXPECT_TRUE(shows(screen, 10, 11, RED_AMOEBA));
    // The blue segment at 14,14 covers 14 to 21 and lies over the green one at 16,16, so 18,18
    // shows blue and only 22,22 shows green.
    EXPECT_TRUE(shows(screen, 18, 18, BLUE_AMOEBA));
    EXPECT_TRUE(shows(screen, 15, 21, BLUE_AMOEBA));
    EXPECT_TRUE(shows(screen, 22, 22, GREEN_AMOEBA));
    // An uncoloured segment is not drawn.
    EXPECT_TRUE(shows(screen, 44, 44, Colour(0, 0, 0)));
}

TEST_F(SnakeRenderTest, AnUncolouredHeadLeavesOnlyTheBodyDrawn)
{
    Snake snake = creature({N, B});
    snake.nodes[0].position = Vector2df(100.0f, 100.0f);
    snake.nodes[1].position = Vector2df(104.0f, 104.0f);
    // A segment of colour 0 is added at 200,200; neither it nor the uncoloured head is drawn.
    snake.nodes.push_back(Node(Vector2df(200.0f, 200.0f), 0));
    render(snake);

    EXPECT_TRUE(shows(screen, 105, 105, BLUE_AMOEBA));
    EXPECT_TRUE(shows(screen, 102, 102, Colour(0, 0, 0)));
    EXPECT_TRUE(shows(screen, 203, 203, Colour(0, 0, 0)));
    // Only the blue sprite reaches the screen: 8 x 8 = 64 pixels less its transparent corner, 63.
    EXPECT_EQ(countOtherThan(screen, Colour(0, 0, 0)), AMOEBA_SIZE * AMOEBA_SIZE - 1);
}

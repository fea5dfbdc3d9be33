// The contact step (bites, the removal of the dead, splits): what it
// reports on small scenes, step by step; then the play state's frames,
// which run it after every move, against a plain version of its rules
// written out below: every ordered pair of every quadrant list tried in
// every contact step, with no shortcut. Both run the same scenes side by
// side, frame by frame, from the same random draws, and must agree on
// every creature, the lists, the score, the multiplier and who is
// invincible after every frame.

#include "game/ContactStep.h"

#include "engine/util/Random.h"
#include "game/InvincibilityManager.h"
#include "game/Score.h"
#include "game/ScreenPartition.h"
#include "game/StateMain.h"
#include "game/Steering.h"
#include "tests/game/ScreenFixture.h"
#include "tests/game/TestCreatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const unsigned R = AMOEBA_RED;
const unsigned B = AMOEBA_BLUE;
const unsigned G = AMOEBA_GREEN;

std::string describe(const ContactStep::Event& event)
{
    const std::string creature = std::to_string(event.creature);
    switch (event.kind)
    {
    case ContactStep::Event::BITE:
        return std::to_string(event.biter) + " bites segment " + std::to_string(event.segment) + " of colour " +
               std::to_string(event.colour) + " off " + creature;
    case ContactStep::Event::DEATH: return creature + " dies";
    case ContactStep::Event::SPLIT: return creature + " splits";
    }
    return "?";
}

// The contact step on its own, on creatures laid out by hand. The squared
// reach of a meal is 256, so a bite reaches a segment whose truncated
// distances from the biter's head add up to at most 224 in squares.
class ContactStepReportTest : public ::testing::Test
{
protected:
    static constexpr unsigned TOUCH_DISTANCE_SQ = 16 * 16;

    ContactStepReportTest() { invincibility.setInvincibilityLimit(80); }

    // A creature of segments 10 pixels apart to the right of its head,
    // filed in the quadrant list `list`.
    Snake& add(const std::vector<unsigned>& colours, const Vector2df& head, const size_t& list)
    {
        lists[list].push_back(static_cast<int>(snakes.size()));
        snakes.push_back(std::make_unique<Snake>(testcreatures::creature(colours, head)));
        invincibility.resize(static_cast<unsigned>(snakes.size()));
        return *snakes.back();
    }

    std::vector<std::string> run(const unsigned& mover)
    {
        std::vector<std::string> described;
        for (const ContactStep::Event& event : step.run(mover))
            described.push_back(describe(event));
        return described;
    }

    void startFrame() { step.startFrame(TOUCH_DISTANCE_SQ, PLAY_DEMO); }

    // The next frame, after the invincibility that has lasted its time
    // has ended.
    void nextFrame()
    {
        clock.advance(100);
        invincibility.update();
        startFrame();
    }

    FakeClock clock;
    SnakeList snakes;
    QuadrantLists lists;
    InvincibilityManager invincibility;
    ContactStep step{snakes, lists, invincibility};
};

// Numbers are those of the moment: the creature that split was number 3
// before the death.
TEST_F(ContactStepReportTest, ABiteADeathAndASplitAreReportedInTheOrderTheyHappen)
{
    add({R}, Vector2df(250.0f, 200.0f), 3);
    add({G}, Vector2df(25.0f, 20.0f), 0);
    add({R}, Vector2df(20.0f, 20.0f), 0);
    add(std::vector<unsigned>(13, B), Vector2df(200.0f, 30.0f), 1);
    startFrame();

    EXPECT_EQ(run(0), (std::vector<std::string>{"2 bites segment 0 of colour 3 off 1", "1 dies", "2 splits"}));
    ASSERT_EQ(snakes.size(), 4u);
    EXPECT_EQ(snakes[1]->nodes[0].position.x, 20.0f) << "the biter took number 1";
    EXPECT_EQ(snakes[2]->nodes.size(), 8u) << "the long one split";
    EXPECT_EQ(lists[0], (std::vector<int>{-1, 2})) << "the dead one's entry is blanked";
}

// Creature 1 swims up to creature 0 after the frame's first step.
TEST_F(ContactStepReportTest, ALaterStepBitesWhatTheMoveBroughtWithinReach)
{
    add({G}, Vector2df(20.0f, 20.0f), 0);
    Snake& mover = add({R, R}, Vector2df(60.0f, 20.0f), 0);
    startFrame();
    EXPECT_EQ(run(0), std::vector<std::string>{});

    mover.velocity = Vector2df(-30.0f, 0.0f);
    mover.move();
    EXPECT_EQ(run(1), (std::vector<std::string>{"1 bites segment 0 of colour 3 off 0", "0 dies"}));
}

// Creature 1 dies in the first step, so the entry that named creature 2
// names the former creature 3 in the next: one that lies within reach of
// creature 0 and, with its new number, is not invincible. The entry that
// named 3 names nobody.
TEST_F(ContactStepReportTest, AfterADeathAnEntryNamesTheCreatureThatTookItsNumber)
{
    add({R}, Vector2df(20.0f, 20.0f), 0);
    add({G}, Vector2df(25.0f, 20.0f), 0);
    add({B}, Vector2df(100.0f, 100.0f), 0);
    add({R, R}, Vector2df(22.0f, 30.0f), 1);
    invincibility.setIsInvincible(0);
    invincibility.setIsInvincible(3);
    startFrame();
    EXPECT_EQ(run(0), (std::vector<std::string>{"0 bites segment 0 of colour 3 off 1", "1 dies"}));

    EXPECT_EQ(run(1), std::vector<std::string>{"0 bites segment 0 of colour 1 off 2"});
    EXPECT_EQ(lists[1], std::vector<int>{-1});
    EXPECT_TRUE(invincibility.getIsInvincible(2));
}

// Creature 1's head reaches creature 0's second segment, not its head; in
// the first frame creature 0 is invincible. Nothing moves.
TEST_F(ContactStepReportTest, TheFirstStepOfAFrameSeesTheInvincibilityThatEndedBeforeIt)
{
    Snake& victim = add({G, G}, Vector2df(20.0f, 20.0f), 0);
    victim.nodes[1].position = victim.lastPositions[1] = Vector2df(50.0f, 20.0f);
    add({R}, Vector2df(58.0f, 20.0f), 0);
    invincibility.setIsInvincible(0);
    startFrame();
    EXPECT_EQ(run(0), std::vector<std::string>{});
    EXPECT_EQ(run(1), std::vector<std::string>{});

    nextFrame();
    EXPECT_FALSE(invincibility.getIsInvincible(0));
    EXPECT_EQ(run(0), std::vector<std::string>{"1 bites segment 1 of colour 3 off 0"});
}

const int NO_ENTRY = -1;

Vector2di whole(const Vector2df& point)
{
    return Vector2di(static_cast<int>(point.x), static_cast<int>(point.y));
}

// The integer part of a 16.16 value, rounded down.
int fixedWholePart(const float& value)
{
    const std::int32_t raw = static_cast<std::int32_t>(value * 65536.0f);
    return raw >> 16;
}

// The pond as the rules describe it, stepped without any shortcut. Only
// what the contact step and the rest of a frame's rules touch is kept.
class PlainPond
{
public:
    explicit PlainPond(const StateMain& game)
        : invincibility(game.invincibility), score(game.score), food1(*game.food1), food2(*game.food2),
          lists(game.quadrantLists), touchDistanceSq(game.touchDistanceSq), plagueLimit(game.plagueLimit),
          mutationLimit(game.mutationLimit), normalGame(game.playMode == PLAY_NORMAL),
          demo(game.playMode == PLAY_DEMO)
    {
        for (const auto& snake : game.snakes)
            snakes.push_back(std::make_unique<Snake>(*snake));
    }

    // One update() of the play state.
    void frame()
    {
        invincibility.update();
        if (snakes.empty())
            return;
        const size_t atStart = snakes.size();
        for (size_t i = 0; i < atStart; ++i)
        {
            if (i >= snakes.size())
                continue;
            if (i >= 1 && !snakes[0]->nodes.empty())
                Steering::chooseModeAndTarget(snakes, static_cast<unsigned>(i),
                                              lists[static_cast<size_t>(quadrant(head(0)))], food1.position,
                                              touchDistanceSq);
            Snake& snake = *snakes[i];
            if (!snake.nodes.empty())
            {
                snake.move();
                Steering::steerAfterMove(snake);
            }
            bites();
            removeDead();
            splits();
        }
        if (snakes.empty())
            return;
        populationEvent();
        foodAndFiling();
    }

    SnakeList snakes;
    InvincibilityManager invincibility;
    Score score;
    Node food1;
    Node food2;
    std::array<std::vector<int>, 4> lists;
    unsigned touchDistanceSq;
    unsigned plagueLimit;
    unsigned mutationLimit;
    bool normalGame;
    bool demo;
    // Set when a normal game is lost, with the score handed over.
    bool lost = false;
    int handedScore = 0;
    // What happened, so that a scene can be seen to test something.
    int biteCount = 0;
    int deathCount = 0;
    int splitCount = 0;

private:
    const Vector2df& head(const size_t& i) const { return snakes[i]->nodes[0].position; }
    bool names(const int& entry) const { return entry != NO_ENTRY && static_cast<size_t>(entry) < snakes.size(); }
    static int quadrant(const Vector2df& point) { return ScreenPartition().getPartition(whole(point)); }

    void lose()
    {
        lost = true;
        handedScore = score.getScore();
    }

    // Lists 3, 2, 1, 0, each inside a partition of its own.
    void bites()
    {
        const struct
        {
            size_t list;
            Vector2di split;
        } cells[] = {{3, {240, 60}}, {2, {80, 60}}, {1, {240, 180}}, {0, {80, 180}}};
        for (const auto& cell : cells)
        {
            ScreenPartition partition;
            partition.setPartition(cell.split);
            bitesWithin(lists[cell.list], partition);
        }
    }

    void bitesWithin(std::vector<int>& list, const ScreenPartition& partition)
    {
        for (size_t p = list.size(); p-- > 0;)
        {
            if (list[p] != NO_ENTRY && !names(list[p]))
                list[p] = NO_ENTRY;
            if (list[p] == NO_ENTRY)
                continue;
            const int a = list[p];
            // Without segments there is no head to place.
            if (snakes[static_cast<size_t>(a)]->nodes.empty())
            {
                list[p] = NO_ENTRY;
                continue;
            }
            const int sa = partition.getPartition(whole(head(static_cast<size_t>(a))));
            for (size_t r = list.size(); r-- > 0;)
            {
                if (r == p || list[r] == NO_ENTRY || list[r] == a || !names(list[r]))
                    continue;
                const int b = list[r];
                if (snakes[static_cast<size_t>(b)]->nodes.empty())
                {
                    list[r] = NO_ENTRY;
                    continue;
                }
                if (partition.getPartition(whole(head(static_cast<size_t>(b)))) != sa)
                    continue;
                tryBite(list, p, r);
                if (list[p] == NO_ENTRY)
                    break;
            }
        }
    }

    void tryBite(std::vector<int>& list, const size_t& p, const size_t& r)
    {
        const size_t a = static_cast<size_t>(list[p]);
        const size_t b = static_cast<size_t>(list[r]);
        if (invincibility.getIsInvincible(static_cast<unsigned>(b)))
            return;
        Snake& biter = *snakes[a];
        Snake& bitten = *snakes[b];
        const Vector2di h = whole(biter.nodes[0].position);
        const long long reach = static_cast<long long>(touchDistanceSq) - 32;
        size_t k = bitten.nodes.size();
        bool found = false;
        while (!found && k > 0)
        {
            --k;
            const Vector2df& s = bitten.nodes[k].position;
            const long long dx = static_cast<int>(static_cast<float>(h.x) - s.x);
            const long long dy = static_cast<int>(static_cast<float>(h.y) - s.y);
            found = dx * dx + dy * dy <= reach;
        }
        if (!found)
            return;
        if (a == 0)
            score.changeScore(static_cast<int>(bitten.nodes[k].colour) + 1);
        if (b == 0)
            score.setMultiplier(1);
        biter.eat(&bitten.nodes[k]);
        bitten.eraseNode(static_cast<unsigned>(k));
        ++biteCount;
        if (bitten.nodes.empty())
            list[r] = NO_ENTRY;
        else
            invincibility.setIsInvincible(static_cast<unsigned>(b));
        if (k == 0 && b == 0 && normalGame)
            lose();
    }

    void removeDead()
    {
        for (size_t i = snakes.size(); i-- > 0;)
        {
            if (!snakes[i]->nodes.empty())
                continue;
            if (i == 0 && normalGame)
                lose();
            snakes.erase(snakes.begin() + static_cast<std::ptrdiff_t>(i));
            ++deathCount;
        }
    }

    void splits()
    {
        for (size_t i = 0; i < snakes.size(); ++i)
            if (snakes[i]->nodes.size() > snakes[i]->splitLength)
                split(i);
    }

    void split(const size_t& i)
    {
        Snake& parent = *snakes[i];
        if (i == 0 && normalGame)
            parent.brain.mode = BRAIN_OFF;
        score.increaseMultiplier();
        ++splitCount;
        const size_t half = static_cast<size_t>(static_cast<float>(parent.nodes.size()) * 0.5f);
        for (size_t k = half - 1; k >= 1; --k)
            parent.eraseNode(static_cast<unsigned>(k));

        const Vector2df& tail = parent.nodes.back().position;
        auto child = std::make_unique<Snake>(Vector2df(tail.x - parent.velocity.x, tail.y - parent.velocity.y));
        child->setHeadColour(parent.nodes[0].colour);
        child->splitLength = 20;
        const size_t meals = parent.nodes.size() / 5;
        for (size_t k = 0; k < meals; ++k)
            child->eat(&parent.nodes[k]);
        const auto away = [](const float& v) {
            const int w = fixedWholePart(-v);
            return static_cast<float>(w == 0 ? 1 : w);
        };
        child->velocity = Vector2df(away(parent.velocity.x), away(parent.velocity.y));
        child->brain.mode = parent.brain.mode;
        if (i >= 1)
        {
            if (parent.brain.mode == BRAIN_OFF)
                parent.brain.mode = BRAIN_FORAGE;
        }
        else if (normalGame || (demo && parent.brain.mode == BRAIN_OFF))
        {
            parent.disableBrain();
            invincibility.setIsInvincible(0);
        }
        parent.setHeadColour(parent.findStrongestType());
        parent.splitLength += 5;
        const auto onward = [](const float& v) {
            const int w = fixedWholePart(v);
            return static_cast<float>(w == 0 ? -1 : w);
        };
        parent.velocity = Vector2df(onward(parent.velocity.x), onward(parent.velocity.y));
        snakes.push_back(std::move(child));
    }

    void populationEvent()
    {
        if (snakes.size() > plagueLimit)
        {
            plagueLimit += 1;
            const size_t k = static_cast<size_t>(static_cast<float>(plagueLimit) * 0.5f);
            snakes.resize(snakes.size() - std::min(k, snakes.size() - 1));
        }
        else if (snakes.size() > mutationLimit)
        {
            mutationLimit += 2;
            for (auto& snake : snakes)
            {
                snake->mutation();
                if (snake->brain.mode != BRAIN_OFF)
                    snake->brain.mode = Steering::modeForColour(snake->nodes[0].colour, snake->brain.mode);
            }
        }
    }

    void foodAndFiling()
    {
        for (std::vector<int>& list : lists)
            list.clear();
        int food1Quadrant = quadrant(food1.position);
        int food2Quadrant = quadrant(food2.position);
        invincibility.resize(static_cast<unsigned>(snakes.size()));
        for (size_t i = 0; i < snakes.size(); ++i)
        {
            const int qh = quadrant(head(i));
            if (qh == food1Quadrant)
            {
                if (takeFood(i, food1))
                    food1Quadrant = quadrant(food1.position);
            }
            else if (qh == food2Quadrant)
            {
                if (takeFood(i, food2))
                    food2Quadrant = quadrant(food2.position);
            }
            lists[static_cast<size_t>(qh)].push_back(static_cast<int>(i));
        }
    }

    bool takeFood(const size_t& i, Node& food)
    {
        const float dx = head(i).x - food.position.x;
        const float dy = head(i).y - food.position.y;
        if (dx * dx + dy * dy > static_cast<float>(touchDistanceSq))
            return false;
        if (i == 0)
            score.changeScore(static_cast<int>(food.colour) + 1);
        snakes[i]->eat(&food);
        food.setRandomPosition();
        food.setRandomColour();
        return true;
    }
};

// The first difference between the play state and the plain pond, or
// nothing when they agree.
class Differences
{
public:
    template <typename T> void check(const std::string& what, const T& game, const T& plain)
    {
        if (found.empty() && !(game == plain))
            found = what;
    }
    void checkPoint(const std::string& what, const Vector2df& game, const Vector2df& plain)
    {
        std::ostringstream values;
        values << what << " (" << game.x << ", " << game.y << ") against (" << plain.x << ", " << plain.y << ")";
        check(values.str(), game.x == plain.x && game.y == plain.y, true);
    }
    std::string found;
};

void compareCreature(Differences& d, const std::string& name, const Snake& game, const Snake& plain)
{
    d.check(name + " length", game.nodes.size(), plain.nodes.size());
    for (size_t k = 0; k < std::min(game.nodes.size(), plain.nodes.size()); ++k)
    {
        const std::string segment = name + " segment " + std::to_string(k);
        d.checkPoint(segment, game.nodes[k].position, plain.nodes[k].position);
        d.check(segment + " colour", game.nodes[k].colour, plain.nodes[k].colour);
    }
    d.check(name + " last positions", game.lastPositions.size(), plain.lastPositions.size());
    for (size_t k = 0; k < std::min(game.lastPositions.size(), plain.lastPositions.size()); ++k)
        d.checkPoint(name + " last position " + std::to_string(k), game.lastPositions[k], plain.lastPositions[k]);
    d.checkPoint(name + " velocity", game.velocity, plain.velocity);
    d.checkPoint(name + " target", game.target, plain.target);
    d.check(name + " mode", game.brain.mode, plain.brain.mode);
    d.check(name + " heading", game.brain.direction, plain.brain.direction);
    d.check(name + " last distance", game.brain.lastDistance, plain.brain.lastDistance);
    d.check(name + " strength", game.strengthCount, plain.strengthCount);
    d.check(name + " speed", game.speedCount, plain.speedCount);
    d.check(name + " poison", game.poisonCount, plain.poisonCount);
    d.check(name + " split length", game.splitLength, plain.splitLength);
}

std::string differences(const StateMain& game, const PlainPond& plain)
{
    Differences d;
    d.check("creature count", game.snakes.size(), plain.snakes.size());
    for (size_t i = 0; i < std::min(game.snakes.size(), plain.snakes.size()); ++i)
        compareCreature(d, "creature " + std::to_string(i), *game.snakes[i], *plain.snakes[i]);
    for (size_t q = 0; q < 4; ++q)
        d.check("quadrant list " + std::to_string(q), game.quadrantLists[q], plain.lists[q]);
    d.check("score", game.score.getScore(), plain.score.getScore());
    d.check("multiplier", game.score.getMultiplier(), plain.score.getMultiplier());
    d.check("invincibility", game.invincibility.flags, plain.invincibility.flags);
    d.checkPoint("food 1", game.food1->position, plain.food1.position);
    d.checkPoint("food 2", game.food2->position, plain.food2.position);
    d.check("food colours", std::make_pair(game.food1->colour, game.food2->colour),
            std::make_pair(plain.food1.colour, plain.food2.colour));
    d.check("plague limit", game.plagueLimit, plain.plagueLimit);
    d.check("mutation limit", game.mutationLimit, plain.mutationLimit);
    d.check("game lost", game.changeRequested, plain.lost);
    if (plain.lost)
        d.check("score handed over", game.variables[1].intValue, plain.handedScore);
    return d.found;
}

// Where a scene's creatures are put.
enum Layout
{
    SPREAD,      // anywhere on the pond, some across its edges
    ONE_QUADRANT, // nine in ten in the upper-left quadrant
    HEAP,        // all within a 60-pixel square round the centre
};

struct Scene
{
    std::string name;
    unsigned seed;
    size_t creatures;
    Layout layout;
    // Shares of creatures, in percent, that start invincible, that start
    // one segment short of splitting, at the length or one past it, and
    // that are so long that they split in several steps running.
    int invinciblePercent;
    int nearSplitPercent;
    int overgrownPercent;
    PLAY_MODES mode;
    int frames;
    // The plague and mutation limits start this far above the count, so
    // that a crowd lasts; 0 keeps the game's own.
    unsigned limitsAbove;
    // The last creatures filed are gone before the first frame, as if
    // they had died, leaving entries in the lists that name nobody.
    size_t gone;
};

class ContactStepTest : public ScreenFixture
{
protected:
    void TearDown() override
    {
        game.reset();
        ScreenFixture::TearDown();
    }

    void start(const PLAY_MODES& mode)
    {
        game = std::make_unique<StateMain>();
        game->variables[0].setInt(AMOEBA_RED);
        game->variables[1].setInt(mode == PLAY_DEMO ? 1 : 0);
        game->init();
        game->changeRequested = false;
    }

    // A creature of `length` segments trailing behind its head in small
    // steps, the way a swimming creature's body lies.
    static std::unique_ptr<Snake> makeCreature(std::mt19937& draws, const Vector2df& head, const size_t& length)
    {
        std::uniform_int_distribution<int> colour(AMOEBA_RED, AMOEBA_GREEN);
        std::uniform_int_distribution<int> unit(-1, 1);
        std::uniform_int_distribution<int> mode(BRAIN_HUNT, BRAIN_OFF);
        std::uniform_real_distribution<float> step(0.5f, 3.0f);
        auto snake = std::make_unique<Snake>(Node(head, static_cast<unsigned>(colour(draws))));
        snake->setHeadColour(snake->nodes[0].colour);
        const Vector2df trail(static_cast<float>(unit(draws)) * step(draws), static_cast<float>(unit(draws)) * step(draws));
        for (size_t k = 1; k < length; ++k)
        {
            const Node& ahead = snake->nodes.back();
            const Vector2df at(ahead.position.x + trail.x, ahead.position.y + trail.y);
            snake->nodes.push_back(Node(at, static_cast<unsigned>(colour(draws))));
            snake->lastPositions.push_back(at);
        }
        snake->speedCount = static_cast<unsigned>(std::uniform_int_distribution<int>(0, 4)(draws));
        snake->velocity = Vector2df(static_cast<float>(unit(draws)), static_cast<float>(unit(draws)));
        snake->brain.mode = mode(draws);
        return snake;
    }

    static Vector2df place(std::mt19937& draws, const Layout& layout)
    {
        std::uniform_real_distribution<float> percent(0.0f, 1.0f);
        switch (layout)
        {
        case ONE_QUADRANT:
            if (percent(draws) < 0.9f)
                return Vector2df(std::uniform_real_distribution<float>(0.0f, 160.0f)(draws),
                                 std::uniform_real_distribution<float>(0.0f, 120.0f)(draws));
            break;
        case HEAP:
            return Vector2df(std::uniform_real_distribution<float>(130.0f, 190.0f)(draws),
                             std::uniform_real_distribution<float>(90.0f, 150.0f)(draws));
        case SPREAD: break;
        }
        return Vector2df(std::uniform_real_distribution<float>(-6.0f, 322.0f)(draws),
                         std::uniform_real_distribution<float>(-6.0f, 242.0f)(draws));
    }

    // Replaces the three first creatures with the scene's, filed into the
    // quadrant lists as the end of a frame files them.
    void build(std::mt19937& draws, const Scene& scene)
    {
        std::uniform_int_distribution<int> percent(0, 99);
        std::uniform_int_distribution<size_t> length(1, 9);
        game->snakes.clear();
        for (size_t i = 0; i < scene.creatures; ++i)
        {
            const int roll = percent(draws);
            size_t segments = length(draws);
            if (roll < scene.nearSplitPercent)
                segments = 11 + segments % 3;
            else if (roll < scene.nearSplitPercent + scene.overgrownPercent)
                segments = 30 + 5 * segments;
            game->snakes.push_back(makeCreature(draws, place(draws, scene.layout), segments));
        }
        if (scene.mode == PLAY_NORMAL)
            game->snakes[0]->disableBrain();
        if (scene.limitsAbove > 0)
        {
            game->plagueLimit = static_cast<unsigned>(scene.creatures) + scene.limitsAbove;
            game->mutationLimit = static_cast<unsigned>(scene.creatures) + scene.limitsAbove / 2;
        }
        for (std::vector<int>& list : game->quadrantLists)
            list.clear();
        for (size_t i = 0; i < game->snakes.size(); ++i)
        {
            const int q = ScreenPartition().getPartition(whole(game->snakes[i]->nodes[0].position));
            game->quadrantLists[static_cast<size_t>(q)].push_back(static_cast<int>(i));
        }
        game->snakes.resize(game->snakes.size() - scene.gone);
        game->invincibility.resize(static_cast<unsigned>(game->snakes.size()));
        for (unsigned i = 0; i < game->snakes.size(); ++i)
            if (percent(draws) < scene.invinciblePercent)
                game->invincibility.setIsInvincible(i);
    }

    // Runs both side by side and stops at the first frame they disagree;
    // returns the frames run.
    int runSideBySide(std::mt19937& draws, const int& frames)
    {
        PlainPond plain(*game);
        EXPECT_EQ(differences(*game, plain), "") << "before the first frame";
        int f = 0;
        while (f < frames && !plain.lost && !game->snakes.empty())
        {
            ++f;
            clock.advance(FRAME_MS);
            const int frameSeed = static_cast<int>(draws() & 0x7fffffffu);
            Random::setSeed(frameSeed);
            game->update();
            Random::setSeed(frameSeed);
            plain.frame();
            const std::string difference = differences(*game, plain);
            if (!difference.empty())
            {
                ADD_FAILURE() << "frame " << f << ", " << game->snakes.size() << " creatures: " << difference;
                break;
            }
        }
        bites += plain.biteCount;
        deaths += plain.deathCount;
        splits += plain.splitCount;
        return f;
    }

    std::unique_ptr<StateMain> game;
    // What happened in the plain pond over all the scenes of a test.
    int bites = 0;
    int deaths = 0;
    int splits = 0;
};

TEST_F(ContactStepTest, CrowdedScenesFollowThePlainRulesFrameByFrame)
{
    const Scene scenes[] = {
        {"a few, spread", 1, 12, SPREAD, 20, 30, 10, PLAY_DEMO, 200, 40, 0},
        {"forty in a heap", 2, 40, HEAP, 10, 20, 5, PLAY_DEMO, 80, 60, 0},
        {"a hundred, spread, the plague's own limits", 3, 100, SPREAD, 0, 10, 0, PLAY_DEMO, 60, 0, 0},
        {"a normal game in a heap", 4, 60, HEAP, 0, 20, 5, PLAY_NORMAL, 60, 60, 0},
        {"a heap whose lists name twenty gone", 11, 80, HEAP, 10, 20, 5, PLAY_DEMO, 40, 80, 20},
        {"two hundred in one quadrant", 5, 200, ONE_QUADRANT, 30, 20, 5, PLAY_DEMO, 20, 200, 0},
        {"three hundred spread, many about to split", 6, 300, SPREAD, 10, 50, 5, PLAY_DEMO, 12, 300, 0},
        {"four hundred in one quadrant, half invincible", 7, 400, ONE_QUADRANT, 50, 10, 0, PLAY_DEMO, 6, 400, 0},
        {"five hundred spread", 8, 500, SPREAD, 20, 20, 2, PLAY_DEMO, 5, 500, 0},
        {"a normal game of two hundred", 9, 200, SPREAD, 20, 20, 2, PLAY_NORMAL, 15, 200, 0},
    };
    for (const Scene& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        std::mt19937 draws(scene.seed);
        start(scene.mode);
        build(draws, scene);
        runSideBySide(draws, scene.frames);
    }
    EXPECT_GT(bites, 0);
    EXPECT_GT(deaths, 0);
    EXPECT_GT(splits, 0);
}

// The demo from its start, as the title starts it, for a long while.
TEST_F(ContactStepTest, TheDemoFollowsThePlainRulesFromItsStart)
{
    for (const unsigned seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 draws(seed);
        start(PLAY_DEMO);
        EXPECT_EQ(runSideBySide(draws, 2000), 2000);
    }
    EXPECT_GT(bites, 0);
    EXPECT_GT(deaths, 0);
    EXPECT_GT(splits, 0);
}
} // namespace

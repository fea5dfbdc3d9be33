#include "game/HowToPlayPage.h"

#include "engine/input/KeyMap.h"
#include "game/StateMain.h"
#include "tests/game/ScreenFixture.h"
#include "tests/game/TestCreatures.h"
#include "tests/support/DrawnExtent.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const unsigned KINDS[] = {AMOEBA_RED, AMOEBA_BLUE, AMOEBA_GREEN};

class HowToPlayPageTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        pad->mapper.defaultMap();
    }

    // The page's sprites and font go before the libraries close.
    void TearDown() override
    {
        page.reset();
        game.reset();
        ScreenFixture::TearDown();
    }

    std::string textOf(const int& number) const
    {
        std::string text;
        for (const HowToPlayPage::Row& row : HowToPlayPage::rowsOf(*pad, number))
            text += row.text + "\n";
        return text;
    }

    // A normal game whose creatures are laid out by the test, brains off,
    // food out of reach.
    StateMain& startGame()
    {
        game = std::make_unique<StateMain>();
        game->variables[0].setInt(AMOEBA_RED);
        game->variables[1].setInt(0);
        game->init();
        game->snakes.clear();
        game->food1->position = game->food2->position = Vector2df(300.0f, 220.0f);
        return *game;
    }
    void addCreature(const unsigned& colour, const Vector2df& head)
    {
        game->snakes.push_back(std::make_unique<Snake>(testcreatures::creature({colour}, head)));
        game->snakes.back()->disableBrain();
        game->invincibility.resize(static_cast<unsigned>(game->snakes.size()));
    }

    std::unique_ptr<HowToPlayPage> page = std::make_unique<HowToPlayPage>();
    std::unique_ptr<StateMain> game;
};

// The table of meals is what a meal does to a creature: the segments it
// grows, or its tail poisoned (turned green, or dropped when green). Blue
// meals speed an eater up and red ones slow it down.
TEST_F(HowToPlayPageTest, TheMealsPageIsWhatEatingDoes)
{
    for (const unsigned eater : KINDS)
        for (const unsigned meal : KINDS)
        {
            SCOPED_TRACE("eater " + std::to_string(eater) + ", meal " + std::to_string(meal));
            for (const unsigned tail : {AMOEBA_RED, AMOEBA_GREEN})
            {
                Snake snake = testcreatures::creature({eater, eater, tail});
                snake.speedCount = 2;
                const Node food(Vector2df(50.0f, 50.0f), meal);
                snake.eat(&food);
                const int growth = HowToPlayPage::mealGrowth(eater, meal);
                if (growth != HowToPlayPage::POISONED)
                    EXPECT_EQ(snake.nodes.size(), 3u + static_cast<unsigned>(growth));
                else if (tail == AMOEBA_GREEN)
                    EXPECT_EQ(testcreatures::coloursOf(snake), (std::vector<unsigned>{eater, eater})) << "dropped";
                else
                    EXPECT_EQ(testcreatures::coloursOf(snake), (std::vector<unsigned>{eater, eater, AMOEBA_GREEN}));
                if (meal == AMOEBA_BLUE)
                {
                    EXPECT_GT(snake.speedCount, 2u) << "blue speeds up";
                }
                else if (meal == AMOEBA_RED)
                {
                    EXPECT_LT(snake.speedCount, 2u) << "red slows";
                }
            }
        }
}

// The numbers the pages give are the game's: where creatures split, mutate
// and meet the plague, and what each colour scores.
TEST_F(HowToPlayPageTest, TheNumbersOnThePagesAreTheRulesOfTheGame)
{
    const HowToPlayPage::Rules& rules = HowToPlayPage::RULES;
    EXPECT_NE(textOf(4).find("more than " + std::to_string(rules.splitAbove)), std::string::npos);
    EXPECT_NE(textOf(4).find("by " + std::to_string(rules.splitGrowth) + "; a new one's is " +
                             std::to_string(rules.newSplitAbove)),
              std::string::npos);
    EXPECT_NE(textOf(5).find("More than " + std::to_string(rules.mutationAbove) + " creatures"), std::string::npos);
    EXPECT_NE(textOf(5).find("More than " + std::to_string(rules.plagueAbove) + ": THE PLAGUE!"), std::string::npos);

    // Splits: a fresh creature, its parent after a split, the new one.
    Snake creature = testcreatures::creature(std::vector<unsigned>(rules.splitAbove, AMOEBA_RED));
    EXPECT_FALSE(creature.isTooLong());
    creature.eat(&creature.nodes[1]);
    ASSERT_TRUE(creature.isTooLong());
    std::unique_ptr<Snake> child = creature.split();
    ASSERT_NE(child, nullptr);
    const auto splitsAbove = [](Snake snake) {
        while (!snake.isTooLong())
            snake.nodes.push_back(snake.nodes.back());
        return static_cast<unsigned>(snake.nodes.size() - 1);
    };
    EXPECT_EQ(splitsAbove(creature), rules.splitAbove + rules.splitGrowth);
    EXPECT_EQ(splitsAbove(*child), rules.newSplitAbove);

    // Crowds: nothing at the count the page gives, the event one above it,
    // and the next one further on by the step it gives.
    struct Crowd
    {
        const char* name;
        unsigned above;
        unsigned step;
        bool StateMain::*showing;
        unsigned StateMain::*limit;
    };
    const Crowd crowds[] = {{"mutation", rules.mutationAbove, rules.mutationStep, &StateMain::mutationShowing,
                             &StateMain::mutationLimit},
                            {"plague", rules.plagueAbove, rules.plagueStep, &StateMain::plagueShowing,
                             &StateMain::plagueLimit}};
    for (const Crowd& crowd : crowds)
        for (const unsigned count : {crowd.above, crowd.above + 1})
        {
            SCOPED_TRACE(std::string(crowd.name) + ", " + std::to_string(count) + " creatures");
            StateMain& state = startGame();
            // Apart, in a row, so that none bites another.
            for (unsigned n = 0; n < count; ++n)
                addCreature(AMOEBA_RED, Vector2df(10.0f + 40.0f * static_cast<float>(n), 100.0f));
            // The plague comes first, so the mutation is looked at below it.
            if (crowd.showing == &StateMain::mutationShowing)
                state.plagueLimit = count;
            state.update();
            const bool happened = count > crowd.above;
            EXPECT_EQ(state.*crowd.showing, happened);
            EXPECT_EQ(state.*crowd.limit, happened ? crowd.above + crowd.step : crowd.above);
        }

    // Score: each colour's points, times the multiplier.
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE("colour " + std::to_string(KINDS[k]));
        EXPECT_NE(textOf(3).find(std::to_string(rules.points[k])), std::string::npos);
        StateMain& state = startGame();
        addCreature(AMOEBA_RED, Vector2df(100.0f, 100.0f));
        state.food1->position = Vector2df(104.0f, 100.0f);
        state.food1->colour = KINDS[k];
        state.score.setMultiplier(3);
        state.update();
        EXPECT_EQ(state.score.getScore(), rules.points[k] * 3);
    }
}

// The creature page's line on each kind: the length the player's creature
// starts at, and its speed: Strength slow (no speed of its own), Speed the
// fastest a creature can be.
TEST_F(HowToPlayPageTest, TheLineOnEachKindIsHowItStarts)
{
    const struct
    {
        unsigned kind;
        const char* line;
    } kinds[] = {{AMOEBA_RED, "Starts 3 long and slow"},
                 {AMOEBA_BLUE, "Starts 7 long and fastest"},
                 {AMOEBA_GREEN, "Starts 5 long, poison-proof"}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(HowToPlayPage::kindLine(k.kind), k.line);
        game = std::make_unique<StateMain>();
        game->variables[0].setInt(static_cast<int>(k.kind));
        game->variables[1].setInt(0);
        game->init();
        const Snake& player = *game->snakes[0];
        EXPECT_EQ(player.nodes.size(), HowToPlayPage::RULES.startLength[k.kind - AMOEBA_RED]);
        if (k.kind == AMOEBA_RED)
        {
            EXPECT_LT(player.speedCount, 2u) << "no speed beyond a pixel a frame";
        }
        if (k.kind == AMOEBA_BLUE)
        {
            // As fast as blue meals can make it.
            Snake fed = player;
            const Node blue(Vector2df(0.0f, 0.0f), AMOEBA_BLUE);
            fed.eat(&blue);
            EXPECT_EQ(fed.speedCount, player.speedCount);
        }
    }
    EXPECT_EQ(HowToPlayPage::kindLine(0), "");
}

// The first page names the keys of the control map in use, under the pad's
// buttons, and a control without a key shows "-".
TEST_F(HowToPlayPageTest, TheControlsPageNamesTheKeysOfTheMapInUse)
{
    std::vector<HowToPlayPage::Row> rows = HowToPlayPage::rowsOf(*pad, 0);
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[0].text, "Controls                 1/7");
    EXPECT_EQ(rows[1].text, "            pad   key");
    EXPECT_EQ(rows[2].text, "Swim up     UP    UP");
    EXPECT_EQ(rows[7].text, "Confirm     B     L ALT");
    EXPECT_EQ(rows[8].text, "Back        X     SPACE");
    EXPECT_EQ(rows.back().text, "LEFT RIGHT: page   X: back");

    ASSERT_EQ(pad->mapper.loadControlMap(std::vector<std::string>{"DEVICE:KEYBOARD,0;", "KEY:UP,w;", "KEY:A,z;",
                                                                  "DEVICE_END:;", "END:;"}),
              0);
    rows = HowToPlayPage::rowsOf(*pad, 0);
    EXPECT_EQ(rows[2].text, "Swim up     UP    W");
    EXPECT_EQ(rows[7].text, "Confirm     B     -");
}

// Every row of every page is drawn inside the room, under the row before
// it and clear of it, the amoebas included; rows keep within their width.
TEST_F(HowToPlayPageTest, EveryRowOfEveryPageStandsInsideTheRoomApartFromTheNext)
{
    const TitlePanel::Area room = HowToPlayPage::area();
    for (int number = 0; number < HowToPlayPage::pageCount(); ++number)
    {
        SCOPED_TRACE("page " + std::to_string(number + 1));
        page->show(*pad, number);
        const std::vector<HowToPlayPage::Row> rows = page->rows;
        DrawnExtent above;
        for (std::size_t n = 0; n < rows.size(); ++n)
        {
            SCOPED_TRACE(rows[n].text);
            // The other rows keep their height but draw nothing.
            page->rows = rows;
            for (std::size_t m = 0; m < rows.size(); ++m)
                if (m != n)
                {
                    page->rows[m].text.clear();
                    for (HowToPlayPage::Picture& picture : page->rows[m].pictures)
                        picture.kind = 0;
                }
            const DrawnExtent drawn = DrawnExtent::of([this](SDL_Surface* surface) { page->render(surface); });
            if (rows[n].text.find_first_not_of(' ') == std::string::npos && rows[n].pictures.empty())
                continue;
            EXPECT_TRUE(drawn.within(room.x0, room.y0, room.x1, room.y1)) << "drawn at " << drawn;
            if (!above.empty())
            {
                EXPECT_GE(drawn.y0, above.y1) << "drawn at " << drawn << ", the row above at " << above;
            }
            above = drawn;
        }
    }
}

// LEFT and RIGHT or B turn the pages, within them; B on the last goes back,
// as X does on any; START goes on to the creature page.
TEST_F(HowToPlayPageTest, ThePadTurnsThePagesAndLeaves)
{
    struct Case
    {
        const char* name;
        int from;
        int key;
        HowToPlayPage::Outcome outcome;
        int page;
    };
    const int last = HowToPlayPage::pageCount() - 1;
    const Case cases[] = {
        {"RIGHT", 0, keys::RIGHT, HowToPlayPage::STAY, 1},
        {"B", 2, keys::B, HowToPlayPage::STAY, 3},
        {"LEFT", 3, keys::LEFT, HowToPlayPage::STAY, 2},
        {"LEFT on the first", 0, keys::LEFT, HowToPlayPage::STAY, 0},
        {"RIGHT on the last", last, keys::RIGHT, HowToPlayPage::STAY, last},
        {"B on the last", last, keys::B, HowToPlayPage::LEAVE, last},
        {"X", 2, keys::X, HowToPlayPage::LEAVE, 2},
        {"START", 2, keys::START, HowToPlayPage::START_GAME, 2},
        {"UP", 2, keys::UP, HowToPlayPage::STAY, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        page->show(*pad, c.from);
        pushKey(c.key, true);
        pad->update();
        EXPECT_EQ(page->handleInput(*pad, TitleMenu::Sounds()), c.outcome);
        EXPECT_EQ(page->page, c.page);
        EXPECT_EQ(page->rows[0].text.substr(page->rows[0].text.size() - 3),
                  std::to_string(c.page + 1) + "/" + std::to_string(HowToPlayPage::pageCount()));
        pushKey(c.key, false);
        pad->update();
        pad->resetKeys();
    }
}
} // namespace

#include "engine/input/SimpleJoy.h"

#include "tests/support/KeyEvents.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Status = int (SimpleJoy::*)() const;

struct Control
{
    const char* name;
    Status status;
};

const Control CONTROLS[] = {
    {"UP", &SimpleJoy::isUp}, {"DOWN", &SimpleJoy::isDown},     {"LEFT", &SimpleJoy::isLeft},
    {"RIGHT", &SimpleJoy::isRight}, {"A", &SimpleJoy::isA},     {"B", &SimpleJoy::isB},
    {"X", &SimpleJoy::isX},   {"Y", &SimpleJoy::isY},           {"L", &SimpleJoy::isL},
    {"R", &SimpleJoy::isR},   {"START", &SimpleJoy::isStart},   {"SELECT", &SimpleJoy::isSelect},
};

// The pad fed by real SDL events pushed into SDL's queue.
class SimpleJoyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0);
        pad = std::make_unique<SimpleJoy>();
    }
    void TearDown() override
    {
        pad.reset();
        SDL_Quit();
    }

    static void press(const int& key) { KeyEvents::pushKey(key, true); }
    static void release(const int& key) { KeyEvents::pushKey(key, false); }

    static void pushQuit()
    {
        SDL_Event event = {};
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    // The controls that read non-zero, with their statuses.
    std::string downControls() const
    {
        std::string down;
        for (const Control& control : CONTROLS)
            if (const int status = (pad.get()->*control.status)())
                down += std::string(control.name) + "=" + std::to_string(status) + " ";
        return down;
    }

    std::unique_ptr<SimpleJoy> pad;
};

const int KEY_UP = 273, KEY_LCTRL = 306, KEY_LALT = 308, KEY_RETURN = 13;

TEST_F(SimpleJoyTest, DefaultMapBindsTwelveKeys)
{
    struct Case
    {
        int key;
        const char* control;
    };
    const Case cases[] = {
        {273, "UP"}, {274, "DOWN"}, {276, "LEFT"}, {275, "RIGHT"}, {306, "A"},     {308, "B"},
        {32, "X"},   {304, "Y"},    {9, "L"},      {8, "R"},       {13, "START"}, {27, "SELECT"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.control);
        press(test.key);
        pad->update();
        EXPECT_EQ(downControls(), std::string(test.control) + "=1 ");

        release(test.key);
        pad->update();
        EXPECT_EQ(downControls(), "");
    }
}

TEST_F(SimpleJoyTest, UnboundKeysAndOtherEventsChangeNothing)
{
    press('q');
    press(282); // F1
    SDL_Event click = {};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    ASSERT_EQ(SDL_PushEvent(&click), 0);

    pad->update();

    EXPECT_EQ(downControls(), "");
    EXPECT_EQ(pad->isLeftClick(), 0);
    EXPECT_EQ(pad->isQuit(), 0);
}

TEST_F(SimpleJoyTest, HeldKeyReadsPressedUntilItsRelease)
{
    press(KEY_RETURN);
    for (int frame = 0; frame < 4; ++frame)
    {
        pad->update();
        EXPECT_EQ(pad->isStart(), 1) << "frame " << frame;
    }

    release(KEY_RETURN);
    pad->update();

    EXPECT_EQ(pad->isStart(), 0);
}

TEST_F(SimpleJoyTest, SecondPressWhileDownGivesTwo)
{
    press(KEY_UP);
    pad->update();
    ASSERT_EQ(pad->isUp(), 1);

    press(KEY_UP);
    pad->update();
    EXPECT_EQ(pad->isUp(), 2);

    release(KEY_UP);
    pad->update();
    EXPECT_EQ(pad->isUp(), 0);
}

TEST_F(SimpleJoyTest, ResetKeysReleasesEverythingAndDropsPendingEvents)
{
    press(KEY_LCTRL);
    pad->update();
    ASSERT_EQ(pad->isA(), 1);
    press(KEY_LALT); // still pending when the reset comes

    pad->resetKeys();

    EXPECT_EQ(downControls(), "");
    pad->update();
    EXPECT_EQ(downControls(), "") << "the pending press is lost and the held key is not pressed again";

    press(KEY_LCTRL);
    pad->update();
    EXPECT_EQ(pad->isA(), 1);
}

TEST_F(SimpleJoyTest, QuitRequestsCountLikeAButtonAndSurviveResetKeys)
{
    pushQuit();
    pad->update();
    EXPECT_EQ(pad->isQuit(), 1);

    pushQuit();
    pad->update();
    EXPECT_EQ(pad->isQuit(), 2);

    pad->resetKeys();
    EXPECT_EQ(pad->isQuit(), 2);
}

TEST_F(SimpleJoyTest, TwoQuitRequestsInOneUpdateGiveTwo)
{
    pushQuit();
    pushQuit();

    pad->update();

    EXPECT_EQ(pad->isQuit(), 2);
}

TEST_F(SimpleJoyTest, LastLetterIsTheNewestLetterPressedInThisUpdate)
{
    struct KeyEvent
    {
        int key;
        bool down;
    };
    struct Case
    {
        const char* name;
        std::vector<KeyEvent> events;
        std::string letter;
    };
    const Case cases[] = {
        {"1 then k", {{'1', true}, {'k', true}}, "k"},
        {"digits only", {{'1', true}, {'2', true}}, "NULL"},
        {"a then b", {{'a', true}, {'b', true}}, "b"},
        {"letter then digit", {{'b', true}, {'7', true}}, "b"},
        {"a pressed, b released", {{'a', true}, {'b', false}}, "a"},
        {"only a release", {{'z', false}}, "NULL"},
        {"nothing", {}, "NULL"},
        // 321 and 322 truncate to 'A' and 'B' but are not letter keys
        {"keys beyond the character range", {{321, true}, {322, true}}, "NULL"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        for (const KeyEvent& event : test.events)
            KeyEvents::pushKey(event.key, event.down);
        pad->update();
        EXPECT_EQ(pad->getLastLetter(), test.letter);
    }
}

TEST_F(SimpleJoyTest, LettersOfAnEarlierUpdateAreForgotten)
{
    press('k');
    pad->update();
    ASSERT_EQ(pad->getLastLetter(), "k");

    pad->update();

    EXPECT_EQ(pad->getLastLetter(), "NULL");
}

TEST_F(SimpleJoyTest, LoadedMapIsNotReplacedByTheDefault)
{
    pad->mapLoaded = true; // as the engine marks a control map it loaded

    press(KEY_RETURN);
    pad->update();

    EXPECT_EQ(pad->isStart(), 0);
}
} // namespace

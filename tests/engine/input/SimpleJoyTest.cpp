/*
 * Tests SimpleJoy, which folds SDL keyboard, joystick and quit events into twelve control statuses
 * that are read through member-function pointers. The first fixture pushes events into SDL's own
 * queue, calls update() to drain them, and checks the statuses with downControls. The second
 * fixture attaches a virtual pad before SDL_Init, under a layout variable, so that the joystick
 * half of the default map can be checked. Later tests cover replay packing, feeds, watchers and
 * press capture. Each test in SimpleJoyTest gets a fresh SDL and pad from SetUp; each
 * SimpleJoyWithPad test must call start() first.
 */
#include "engine/input/SimpleJoy.h"

#include "tests/support/KeyEvents.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/VirtualPad.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Status = int (SimpleJoy::*)() const;

// Pairs a control's printed name with the getter that reads it.
struct Control
{
    const char* name;
    Status status;
};

// The order here fixes each control's two-bit slot in packStatuses, with index n at bits 2n and
// 2n+1, so reordering entries breaks the packing and feed tests.
const Control CONTROLS[] = {
    {"UP", &SimpleJoy::isUp}, {"DOWN", &SimpleJoy::isDown},     {"LEFT", &SimpleJoy::isLeft},
    {"RIGHT", &SimpleJoy::isRight}, {"A", &SimpleJoy::isA},     {"B", &SimpleJoy::isB},
    {"X", &SimpleJoy::isX},   {"Y", &SimpleJoy::isY},           {"L", &SimpleJoy::isL},
    {"R", &SimpleJoy::isR},   {"START", &SimpleJoy::isStart},   {"SELECT", &SimpleJoy::isSelect},
};

// The controls that read non-zero, with their statuses.
std::string downControls(const SimpleJoy& pad)
{
    std::string down;
    // Output follows CONTROLS order with a trailing space, e.g. "UP=1 B=1 "; an empty string means
    // every status reads zero.
    for (const Control& control : CONTROLS)
        if (const int status = (pad.*control.status)())
            down += std::string(control.name) + "=" + std::to_string(status) + " ";
    return down;
}

// The pad fed by real SDL events pushed into SDL's queue.
class SimpleJoyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion here stops the test before the pad is built.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0);
        // The pad is built only after SDL is up, and TearDown destroys it before SDL_Quit,
        // reversing the order.
        pad = std::make_unique<SimpleJoy>();
    }
    void TearDown() override
    {
        pad.reset();
        SDL_Quit();
    }

    // These only queue an event; statuses change at the next update().
    static void press(const int& key) { KeyEvents::pushKey(key, true); }
    static void release(const int& key) { KeyEvents::pushKey(key, false); }

    static void pushQuit()
    {
        SDL_Event event = {};
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    std::string downControls() const { return ::downControls(*pad); }

    std::unique_ptr<SimpleJoy> pad;
};

// Raw key codes matching entries of the default table in expectTheDefaultKeys.
const int KEY_UP = 273, KEY_LCTRL = 306, KEY_LALT = 308, KEY_RETURN = 13;

// Each default key presses its one control and releases it.
void expectTheDefaultKeys(SimpleJoy& pad)
{
    struct Case
    {
        int key;
        const char* control;
    };
    // The twelve default keyboard bindings, one per control.
    const Case cases[] = {
        {273, "UP"}, {274, "DOWN"}, {276, "LEFT"}, {275, "RIGHT"}, {306, "A"},     {308, "B"},
        {32, "X"},   {304, "Y"},    {9, "L"},      {8, "R"},       {13, "START"}, {27, "SELECT"},
    };
    // Each press is followed by its release, so every case starts with all controls up and reads
    // exactly "=1" for its own control.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.control);
        KeyEvents::pushKey(test.key, true);
        pad.update();
        EXPECT_EQ(downControls(pad), std::string(test.control) + "=1 ");

        KeyEvents::pushKey(test.key, false);
        pad.update();
        EXPECT_EQ(downControls(pad), "");
    }
}

TEST_F(SimpleJoyTest, DefaultMapBindsTwelveKeys)
{
    expectTheDefaultKeys(*pad);
    // The first update has already installed the default map, so the count reflects only the
    // keyboard bindings.
    EXPECT_EQ(pad->mapper.maps.size(), 12u) << "no joystick, no joystick bindings";
}

TEST_F(SimpleJoyTest, UnboundKeysAndOtherEventsChangeNothing)
{
    press('q');
    press(282); // F1
    SDL_Event click = {};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    ASSERT_EQ(SDL_PushEvent(&click), 0);

    // A single update drains two unbound key presses and a mouse click; none of them may touch a
    // control, the click status or the quit count.
    pad->update();

    EXPECT_EQ(downControls(), "");
    EXPECT_EQ(pad->isLeftClick(), 0);
    EXPECT_EQ(pad->isQuit(), 0);
}

TEST_F(SimpleJoyTest, HeldKeyReadsPressedUntilItsRelease)
{
    press(KEY_RETURN);
    // No new events arrive on these frames, yet START keeps reading 1: a status holds until its
    // release comes.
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

    // A second down event for a held key raises the status to 2 rather than leaving it at 1.
    press(KEY_UP);
    pad->update();
    EXPECT_EQ(pad->isUp(), 2);

    release(KEY_UP);
    pad->update();
    // One release drops the status straight to 0, not back to 1.
    EXPECT_EQ(pad->isUp(), 0);
}

TEST_F(SimpleJoyTest, ResetKeysReleasesEverythingAndDropsPendingEvents)
{
    press(KEY_LCTRL);
    pad->update();
    ASSERT_EQ(pad->isA(), 1);
    press(KEY_LALT); // still pending when the reset comes

    // resetKeys both zeroes the statuses and discards the queued LALT press.
    pad->resetKeys();

    EXPECT_EQ(downControls(), "");
    pad->update();
    EXPECT_EQ(downControls(), "") << "the pending press is lost and the held key is not pressed again";

    // After the reset, a fresh press of the same key registers normally.
    press(KEY_LCTRL);
    pad->update();
    EXPECT_EQ(pad->isA(), 1);
}

TEST_F(SimpleJoyTest, QuitRequestsCountLikeAButtonAndSurviveResetKeys)
{
    pushQuit();
    pad->update();
    // Quit is counted per request, like a button pressed again while held.
    EXPECT_EQ(pad->isQuit(), 1);

    pushQuit();
    pad->update();
    EXPECT_EQ(pad->isQuit(), 2);

    pad->resetKeys();
    // resetKeys leaves the quit count as it was.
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
    // "NULL" is what getLastLetter returns when this update saw no letter press; digits and
    // releases never count, and the later letter wins.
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
    // The cases share one pad without a reset; each update forgets the letters of earlier updates,
    // so they stay independent.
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
    // A return of 0 means the map was accepted. It binds START to 'z' only, so the first update
    // must keep it rather than install the default map.
    ASSERT_EQ(pad->mapper.loadControlMap(std::vector<std::string>{"DEVICE:KEYBOARD,0;", "KEY:START,z;",
                                                                  "DEVICE_END:;", "END:;"}),
              0);

    press(KEY_RETURN);
    pad->update();
    EXPECT_EQ(pad->isStart(), 0);

    press('z');
    pad->update();
    EXPECT_EQ(pad->isStart(), 1);
}

// A replay keeps the twelve statuses in 24 bits, two for each control in
// the order of CONTROLS, UP lowest.
TEST_F(SimpleJoyTest, StatusesPackTwoBitsEachUpLowestAndUnpackTheSame)
{
    // Example: n = 10 (START) with status 2 packs as 2 << 20; unpacking it must show only START=2,
    // and packing again must give the same word.
    for (std::size_t n = 0; n < std::size(CONTROLS); ++n)
        for (const std::uint32_t status : {1u, 2u})
        {
            SCOPED_TRACE(std::string(CONTROLS[n].name) + "=" + std::to_string(status));
            const std::uint32_t packed = status << (2 * n);
            pad->unpackStatuses(packed);
            EXPECT_EQ(downControls(), std::string(CONTROLS[n].name) + "=" + std::to_string(status) + " ");
            EXPECT_EQ(pad->packStatuses(), packed);
        }

    // Clears the state left by the last unpacked word before the real events.
    pad->resetKeys();
    press(KEY_UP);
    press(KEY_LALT);
    press(KEY_LALT + 100); // bound to nothing
    pad->update();
    // UP is index 0, giving bit 0; B is index 5, giving 1 << 10.
    EXPECT_EQ(pad->packStatuses(), 0x1u | (0x1u << 10)) << "UP and B";
    pad->START = 7;
    // START is index 10, so its two bits sit at 20 and 21; 7 does not fit and is clamped to 2.
    EXPECT_EQ(pad->packStatuses() >> 20, 2u) << "a status above 2 packs as 2";
}

// A pad fed from a replay: its statuses are the feed's, and its resets
// leave the events queued for the pad that reads SDL.
TEST_F(SimpleJoyTest, AFedPadTakesTheFeedsStatusesAndLeavesSdlsQueueAlone)
{
    // The feed supplies the packed word that the fed pad unpacks on each update.
    struct Feed : SimpleJoy::Feed
    {
        std::uint32_t statuses() override { return given; }
        std::uint32_t given = 0;
    } feed;
    SimpleJoy fed(feed);
    // A pad built from a feed opens no joystick.
    EXPECT_EQ(fed.joystick, nullptr);

    press(KEY_RETURN);
    // RIGHT is index 3, so its status 1 sits at 1 << 6; the queued Return press must not show up
    // on the fed pad.
    feed.given = 1u << 6; // RIGHT
    fed.update();
    EXPECT_EQ(::downControls(fed), "RIGHT=1 ");
    // Resetting the fed pad clears its statuses but must not drain SDL's queue, which the real pad
    // reads at the next step.
    fed.resetKeys();
    EXPECT_EQ(::downControls(fed), "");

    pad->update();
    EXPECT_EQ(downControls(), "START=1 ") << "the event stayed for the real pad";
}

TEST_F(SimpleJoyTest, AWatcherHearsEveryUpdateAsTheStateIsAboutToReadIt)
{
    // padRead receives the packed statuses on each update while the watcher is set.
    struct Watcher : SimpleJoy::Watcher
    {
        void padRead(const std::uint32_t& statuses) override { heard.push_back(statuses); }
        std::vector<std::uint32_t> heard;
    } watcher;
    pad->setWatcher(&watcher);
    press(KEY_LALT);
    pad->update();
    pad->update();
    pad->resetKeys();
    pad->update();
    pad->setWatcher(nullptr);
    pad->update();
    // Two updates with B held give 1 << 10 each, the update after resetKeys gives 0, and the
    // update after the watcher is removed adds nothing, so three entries for four updates.
    EXPECT_EQ(watcher.heard, (std::vector<std::uint32_t>{1u << 10, 1u << 10, 0u}));
}

using Reading = int (SimpleJoy::*)() const;

// The pad with a joystick: a virtual pad (see VirtualPad.h) attached
// before SDL starts, with the layout variable as the test sets it.
class SimpleJoyWithPad : public ::testing::Test
{
protected:
    // Order matters: the layout variable is set and the virtual pad attached before SDL_Init, so
    // SDL sees both when it starts; the pad must then have opened a joystick.
    void start(const char* layoutChoice)
    {
        layout = std::make_unique<ScopedVariable>("SDL12COMPAT_USE_GAME_CONTROLLERS", layoutChoice);
        virtualPad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(virtualPad->attached());
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        pad = std::make_unique<SimpleJoy>();
        ASSERT_NE(pad->joystick, nullptr);
        pad->update(); // installs the default map unless a test loaded one
    }
    void TearDown() override
    {
        pad.reset();
        virtualPad.reset(); // before SDL_Quit frees SDL 2's joysticks
        SDL_Quit();
        // The variable is restored only after SDL has shut down.
        layout.reset();
    }

    // These helpers change one input on the virtual pad, run one update, and return the controls
    // that read as down.
    std::string afterButton(const int& button, const bool& down)
    {
        virtualPad->setButton(button, down);
        pad->update();
        return downControls(*pad);
    }

    std::string afterAxis(const int& axis, const int& value)
    {
        virtualPad->setAxis(axis, value);
        pad->update();
        return downControls(*pad);
    }

    std::string afterHat(const int& value)
    {
        virtualPad->setHat(value);
        pad->update();
        return downControls(*pad);
    }

    std::unique_ptr<ScopedVariable> layout;
    std::unique_ptr<VirtualPad> virtualPad;
    std::unique_ptr<SimpleJoy> pad;
};

TEST_F(SimpleJoyWithPad, DefaultMapBindsEveryButtonOfAControllerAndKeepsTheKeys)
{
    start("1");
    // Controller-layout buttons and the control that the default map gives each.
    const std::pair<VirtualPad::Button, const char*> buttons[] = {
        {VirtualPad::A, "A"},           {VirtualPad::B, "B"},
        {VirtualPad::X, "X"},           {VirtualPad::Y, "Y"},
        {VirtualPad::BACK, "SELECT"},   {VirtualPad::START, "START"},
        {VirtualPad::LEFT_SHOULDER, "L"}, {VirtualPad::RIGHT_SHOULDER, "R"},
        {VirtualPad::DPAD_UP, "UP"},    {VirtualPad::DPAD_DOWN, "DOWN"},
        {VirtualPad::DPAD_LEFT, "LEFT"}, {VirtualPad::DPAD_RIGHT, "RIGHT"},
    };
    for (const auto& [button, control] : buttons)
    {
        EXPECT_EQ(afterButton(button, true), std::string(control) + "=1 ") << control;
        EXPECT_EQ(afterButton(button, false), "") << control;
    }
    // The default keyboard bindings still work while a joystick is open.
    expectTheDefaultKeys(*pad);
}

TEST_F(SimpleJoyWithPad, StickPressesAtFullDeflectionEitherWay)
{
    start("1");
    const int X_AXIS = 0, Y_AXIS = 1;
    const struct
    {
        int axis;
        int value;
        const char* down;
    } cases[] = {
        {X_AXIS, -32768, "LEFT=1 "}, {X_AXIS, -32767, "LEFT=1 "}, {X_AXIS, -32766, ""}, {X_AXIS, -16000, ""},
        {X_AXIS, 32767, "RIGHT=1 "}, {X_AXIS, 32766, ""},         {Y_AXIS, -32768, "UP=1 "},
        {Y_AXIS, 32767, "DOWN=1 "},  {Y_AXIS, 20000, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(afterAxis(c.axis, c.value), c.down) << c.axis << " at " << c.value;
        // Re-centring between cases releases the control, so each case starts with nothing down.
        EXPECT_EQ(afterAxis(c.axis, 0), "") << "centred";
    }
    EXPECT_EQ(afterAxis(X_AXIS, -32768), "LEFT=1 ");
    EXPECT_EQ(afterAxis(X_AXIS, -32000), "") << "anything short of full deflection releases";
}

TEST_F(SimpleJoyWithPad, PlayersOwnLayoutChoiceGivesThePadsOwnNumbersAndItsHat)
{
    // "0" selects the pad's own button numbering and its hat instead of the controller layout.
    start("0");
    // The pad's own button 5 is its START, which the controller layout
    // would number 6; its own 6 is a shoulder.
    EXPECT_EQ(afterButton(VirtualPad::START, true), "");
    EXPECT_EQ(afterButton(VirtualPad::LEFT_SHOULDER, true), "START=1 ");
    afterButton(VirtualPad::LEFT_SHOULDER, false);
    // Hat values 1, 2, 4 and 8 press UP, RIGHT, DOWN and LEFT; 0 releases them all.
    const std::pair<int, const char*> hats[] = {{1, "UP=1 "}, {2, "RIGHT=1 "}, {4, "DOWN=1 "}, {8, "LEFT=1 "}, {0, ""}};
    for (const auto& [value, down] : hats)
        EXPECT_EQ(afterHat(value), down) << value;
}

TEST_F(SimpleJoyWithPad, LoadedMapDecidesAlone)
{
    start("1");
    // Joystick button 6 is bound to A. Under layout "1", button 6 is the controller's START, as
    // the layout comparison above shows.
    ASSERT_EQ(pad->mapper.loadControlMap(std::vector<std::string>{"DEVICE:KEYBOARD,0;", "KEY:START,z;", "DEVICE_END:;",
                                                                  "DEVICE:JOYSTICK,0;", "BUTTON:A,6;", "DEVICE_END:;",
                                                                  "END:;"}),
              0);
    EXPECT_EQ(afterButton(VirtualPad::START, true), "A=1 ") << "the controller's START is the map's A alone";
    EXPECT_EQ(afterButton(VirtualPad::START, false), "");
    EXPECT_EQ(afterButton(VirtualPad::DPAD_UP, true), "") << "the default map's d-pad is gone";
    // Only 'z' is bound in the loaded map, so of these two key presses only START should read as
    // down.
    KeyEvents::pushKey(273, true);
    KeyEvents::pushKey('z', true);
    pad->update();
    EXPECT_EQ(downControls(*pad), "START=1 ") << "so are the default keys";
}

TEST_F(SimpleJoyWithPad, JoystickOnlyMapIsUsedWhileAJoystickIsOpen)
{
    start("1");
    // This map has no keyboard section at all; an empty problem string shows that it was still
    // accepted.
    ASSERT_EQ(pad->mapper.loadControlMap(std::vector<std::string>{"DEVICE:JOYSTICK,0;", "BUTTON:B,6;",
                                                                  "DEVICE_END:;", "END:;"}),
              0);
    EXPECT_EQ(pad->mapper.problem, "");
    EXPECT_EQ(afterButton(VirtualPad::START, true), "B=1 ");
    KeyEvents::pushKey(13, true);
    pad->update();
    // B still reads 1 from the button held earlier, while Return adds nothing.
    EXPECT_EQ(downControls(*pad), "B=1 ") << "Return is not bound";
}
} // namespace

namespace
{
// Builds a joystick button event whose state matches its type; every other field stays zero from
// the value-initialisation.
SDL_Event padButton(const Uint8& type, const Uint8& button)
{
    SDL_Event event{};
    event.type = type;
    event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.jbutton.button = button;
    return event;
}

// Renders a captured Press for comparison; any kind other than KEY or PAD_BUTTON prints as
// "nothing".
std::string described(const SimpleJoy::Press& press)
{
    switch (press.kind)
    {
    case SimpleJoy::Press::KEY: return "key " + std::to_string(press.code);
    case SimpleJoy::Press::PAD_BUTTON: return "pad button " + std::to_string(press.code);
    default: return "nothing";
    }
}
} // namespace

// While the pad captures, the first key or pad button pressed is kept for
// binding and acts on nothing; a reserved key is passed over.
TEST_F(SimpleJoyTest, ACaptureKeepsTheFirstPressInsteadOfActingOnIt)
{
    struct Case
    {
        const char* name;
        std::vector<SDL_Event> events;
        std::string captured;
        std::string down;
        bool stillCapturing;
    };
    const SDL_Event upDown = KeyEvents::keyEvent(SDL_KEYDOWN, SDLK_UP);
    const SDL_Event downDown = KeyEvents::keyEvent(SDL_KEYDOWN, SDLK_DOWN);
    // Only the first down press is captured, and it acts on nothing. F11 is reserved, so the press
    // after it is taken instead. Releases do not end a capture, and events after the captured
    // press in the same update act normally, as UP=1 shows.
    const Case cases[] = {
        {"a key", {KeyEvents::keyEvent(SDL_KEYDOWN, SDLK_w)}, "key 119", "", false},
        {"a bound key", {upDown}, "key 273", "", false},
        {"F11 is passed over", {KeyEvents::keyEvent(SDL_KEYDOWN, SDLK_F11), downDown}, "key 274", "", false},
        {"a pad button", {padButton(SDL_JOYBUTTONDOWN, 3)}, "pad button 3", "", false},
        {"releases and other events", {KeyEvents::keyEvent(SDL_KEYUP, SDLK_w), padButton(SDL_JOYBUTTONUP, 3)},
         "nothing", "", true},
        {"events after the press act again", {KeyEvents::keyEvent(SDL_KEYDOWN, SDLK_w), upDown}, "key 119",
         "UP=1 ", false},
    };
    // Set once, so the reserved key applies to every case.
    pad->reservedKeys = {SDLK_F11};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the statuses and any pending events left by the previous case, e.g. UP from the
        // last one.
        pad->resetKeys();
        pad->capturePress();
        for (SDL_Event event : c.events)
            ASSERT_EQ(SDL_PushEvent(&event), 0);
        pad->update();

        // takePress hands the capture over once; a second call finds nothing.
        EXPECT_EQ(described(pad->takePress()), c.captured);
        EXPECT_EQ(described(pad->takePress()), "nothing") << "taken once";
        EXPECT_EQ(downControls(), c.down);
        EXPECT_EQ(pad->isCapturing(), c.stillCapturing);
        // Ends any capture still open so that the next case starts clean.
        pad->stopCapture();
    }
}

TEST_F(SimpleJoyTest, AStoppedCaptureKeepsNothing)
{
    pad->capturePress();
    pad->stopCapture();
    press(KEY_UP);
    pad->update();
    EXPECT_EQ(described(pad->takePress()), "nothing");
    // With the capture stopped before any press, the key press acts on UP as usual and nothing is
    // kept.
    EXPECT_EQ(downControls(), "UP=1 ");
}

/*
 * Exercises BindingEditor on a SimpleJoy whose mapper holds the default map with pad bindings, so
 * every control starts with one key and one pad button. Each test builds an editor over the pad,
 * calls bindKey, bindButton, restoreDefaults or save, and then checks two things: what the editor
 * reports per control, and the mapper's binding list as describe text. The shown and defaultsWith
 * helpers render the same "NAME key/button" text, so one string comparison covers every control at
 * once. Saving is checked by loading the written file into a separate KeyMapper.
 */
#include "engine/input/BindingEditor.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "engine/input/KeyMapper.h"
#include "engine/input/SimpleJoy.h"
#include "tests/support/BindingDescriptions.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using BindingDescriptions::describe;
using Result = BindingEditor::Result;

// Each control's key and pad button as the editor reads them, in order:
// "UP 273/11 DOWN 274/12 ...".
std::string shown(const BindingEditor& editor)
{
    // Each entry ends with a space, so this text only compares equal to defaultsWith, which builds
    // its entries the same way.
    std::string text;
    for (const int control : BindingEditor::controls())
        text += KeyMap::nameOfControl(control) + " " + std::to_string(editor.keyOf(control)) + "/" +
                std::to_string(editor.buttonOf(control)) + " ";
    return text;
}

// The default controls with some of them changed.
std::string defaultsWith(const std::map<std::string, std::string>& changed)
{
    // These are the key and pad button each control has after SetUp. For example, binding SPACE to
    // UP in the swap test turns UP's 273/11 into 32/11 and hands X UP's old key, giving 273/2.
    const std::map<std::string, std::string> defaults = {
        {"UP", "273/11"}, {"DOWN", "274/12"}, {"LEFT", "276/13"}, {"RIGHT", "275/14"},
        {"A", "306/0"},   {"B", "308/1"},     {"X", "32/2"},      {"Y", "304/3"},
        {"L", "9/9"},     {"R", "8/10"},      {"START", "13/6"},  {"SELECT", "27/4"}};
    std::string text;
    // Walking controls() rather than the std::map keeps the order identical to shown, whatever
    // order the map sorts the names into.
    for (const int control : BindingEditor::controls())
    {
        const std::string name = KeyMap::nameOfControl(control);
        const auto change = changed.find(name);
        // at() throws for a control name missing from the table, so a missing name fails the test
        // instead of yielding a shorter string.
        text += name + " " + (change == changed.end() ? defaults.at(name) : change->second) + " ";
    }
    return text;
}

// The engine's pad on the default map with a pad, F11 kept for the
// full-screen switch.
class BindingEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL is initialised for each test and shut down in TearDown. The pad is created after
        // init and destroyed before SDL_Quit.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0);
        pad = std::make_unique<SimpleJoy>();
        // F11 is held back so that offering it to a control can be expected to give RESERVED.
        pad->reservedKeys = {SDLK_F11};
        // joystickOpen has to be set before defaultMap. Without it the default map holds no pad
        // bindings, and every control's button would read differently.
        pad->mapper.joystickOpen = true;
        pad->mapper.defaultMap();
    }
    void TearDown() override
    {
        pad.reset();
        SDL_Quit();
    }

    // A map that fails to load aborts the current test here, before any editing.
    void load(const std::vector<std::string>& lines) { ASSERT_EQ(pad->mapper.loadControlMap(lines), 0); }

    std::unique_ptr<SimpleJoy> pad;
};
} // namespace

TEST_F(BindingEditorTest, TheControlsInTheirOrderWithTheDefaultKeysAndButtons)
{
    const BindingEditor editor(*pad);
    EXPECT_EQ(BindingEditor::controls(), (std::vector<int>{SJ_UP, SJ_DOWN, SJ_LEFT, SJ_RIGHT, SJ_A, SJ_B, SJ_X, SJ_Y,
                                                           SJ_L, SJ_R, SJ_START, SJ_SELECT}));
    EXPECT_EQ(shown(editor), defaultsWith({}));
    // keyName gives a lowercase display name, unlike the LEFT_ALT spelling that map files use.
    EXPECT_EQ(BindingEditor::keyName(SDLK_LALT), "left alt");
}

// A key or button given to a control is taken from the control that had
// it, which gets the first one's old key or button: no control is ever
// left without, and confirm (B) and back (X) always have a key.
TEST_F(BindingEditorTest, AKeyOrButtonTakenFromAnotherControlSwapsWithIt)
{
    struct Case
    {
        const char* name;
        int control;
        bool key; // else a pad button
        int code;
        Result result;
        std::map<std::string, std::string> changed;
    };
    // Each case starts from a fresh default map. The changed field lists only controls whose
    // key/button text differs afterwards, so a swap case names both the bound control and the
    // control that gave up its key or button.
    const Case cases[] = {
        {"a free key", SJ_UP, true, 'w', BindingEditor::BOUND, {{"UP", "119/11"}}},
        {"X's key to UP", SJ_UP, true, SDLK_SPACE, BindingEditor::BOUND, {{"UP", "32/11"}, {"X", "273/2"}}},
        {"B's key to X", SJ_X, true, SDLK_LALT, BindingEditor::BOUND, {{"X", "308/2"}, {"B", "32/1"}}},
        {"its own key", SJ_START, true, SDLK_RETURN, BindingEditor::UNCHANGED, {}},
        {"F11", SJ_UP, true, SDLK_F11, BindingEditor::RESERVED, {}},
        {"a key maps cannot name", SJ_UP, true, SDLK_WORLD_0, BindingEditor::UNNAMED, {}},
        {"a free pad button", SJ_UP, false, 7, BindingEditor::BOUND, {{"UP", "273/7"}}},
        {"B's pad button to UP", SJ_UP, false, 1, BindingEditor::BOUND, {{"UP", "273/1"}, {"B", "308/11"}}},
        {"its own pad button", SJ_L, false, 9, BindingEditor::UNCHANGED, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The map is reset between cases because a BOUND case rewrites the shared pad's list.
        pad->mapper.defaultMap();
        BindingEditor editor(*pad);
        const std::vector<std::string> before = describe(pad->mapper.maps);

        // The key flag picks bindKey or bindButton for the same control and code.
        EXPECT_EQ(c.key ? editor.bindKey(c.control, c.code) : editor.bindButton(c.control, c.code), c.result);

        EXPECT_EQ(shown(editor), defaultsWith(c.changed));
        const std::vector<std::string> after = describe(pad->mapper.maps);
        // A swap exchanges the key or button of two existing bindings instead of adding or
        // removing one, so the count stays the same for every result.
        EXPECT_EQ(after.size(), before.size()) << "one binding a control and kind, hats and sticks kept";
        // Only BOUND may change the list; every other result must leave it exactly as it was.
        if (c.result != BindingEditor::BOUND)
        {
            EXPECT_EQ(after, before);
        }
    }
}

// Maps of the player's own may bind a control to several keys or none.
TEST_F(BindingEditorTest, ControlsWithSeveralKeysOrNone)
{
    // This is a keyboard section on device 3. UP has two keys, DOWN, B and START have one each,
    // and X, A and the rest have none.
    const std::vector<std::string> map = {"DEVICE:KEYBOARD,3;", "KEY:UP,UP;",  "KEY:UP,KP_8;", "KEY:DOWN,DOWN;",
                                          "KEY:B,j;",           "KEY:START,RETURN;",  "DEVICE_END:;", "END:;"};
    struct Case
    {
        const char* name;
        int control;
        int key;
        Result result;
        std::vector<std::string> bindings;
    };
    // Each expected list is the whole binding list afterwards, and a new binding is appended
    // carrying device 3 because it joins the keyboard section. In the first case, UP's two keys,
    // 273 and KP_8's 264, collapse into one: 'w' (119) takes the first one's place and the second
    // is dropped.
    const Case cases[] = {
        {"a control with two keys keeps the new one alone", SJ_UP, 'w', BindingEditor::BOUND,
         {"key 119 -> 0 dev 3", "key 274 -> 1 dev 3", "key 106 -> 9 dev 3", "key 13 -> 16 dev 3"}},
        {"a control without a key takes a free one, in the keyboard's section", SJ_X, SDLK_SPACE,
         BindingEditor::BOUND,
         {"key 273 -> 0 dev 3", "key 264 -> 0 dev 3", "key 274 -> 1 dev 3", "key 106 -> 9 dev 3",
          "key 13 -> 16 dev 3", "key 32 -> 10 dev 3"}},
        {"or one of two keys of another control", SJ_X, SDLK_KP8, BindingEditor::BOUND,
         {"key 273 -> 0 dev 3", "key 274 -> 1 dev 3", "key 106 -> 9 dev 3", "key 13 -> 16 dev 3",
          "key 264 -> 10 dev 3"}},
        {"but not another control's only key", SJ_X, 'j', BindingEditor::WOULD_LEAVE_UNBOUND,
         {"key 273 -> 0 dev 3", "key 264 -> 0 dev 3", "key 274 -> 1 dev 3", "key 106 -> 9 dev 3",
          "key 13 -> 16 dev 3"}},
        {"a first pad button makes a joystick section", SJ_B, -1, BindingEditor::BOUND,
         {"key 273 -> 0 dev 3", "key 264 -> 0 dev 3", "key 274 -> 1 dev 3", "key 106 -> 9 dev 3",
          "key 13 -> 16 dev 3", "joy button 5 -> 9"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The map is reloaded for each case, so the editor always starts from the two-key UP and
        // the keyless X.
        load(map);
        BindingEditor editor(*pad);
        // A negative key marks the pad-button case, which binds button 5. With no joystick section
        // in the map, that binding is appended on device 0.
        const Result result = c.key < 0 ? editor.bindButton(c.control, 5) : editor.bindKey(c.control, c.key);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(describe(pad->mapper.maps), c.bindings);
    }
}

TEST_F(BindingEditorTest, DefaultsComeBackAndTheMapIsSavedAsItIs)
{
    BindingEditor editor(*pad);
    // Both changes are made before saving, so the written file must carry a changed key and a
    // changed pad button.
    ASSERT_EQ(editor.bindKey(SJ_UP, 'w'), BindingEditor::BOUND);
    ASSERT_EQ(editor.bindButton(SJ_A, 3), BindingEditor::BOUND);

    const TempDir folder;
    ASSERT_EQ(editor.save(folder.file("controls.ctl")), TARNIK_OK);
    KeyMapper saved;
    saved.joystickOpen = true;
    // The separate mapper has a joystick open too, so the file must carry both the keyboard and
    // the joystick sections to reproduce the pad's list exactly.
    EXPECT_EQ(saved.loadControlMap(folder.file("controls.ctl")), 0);
    EXPECT_EQ(saved.problem, "");
    EXPECT_EQ(describe(saved.maps), describe(pad->mapper.maps));

    // restoreDefaults undoes both the key and the button change made above.
    editor.restoreDefaults();
    EXPECT_EQ(shown(editor), defaultsWith({}));
    // A folder at the target path makes the file impossible to open for writing. save then returns
    // TARNIK_UNABLE_TO_SAVE and prints the path and the system error on stderr.
    std::filesystem::create_directory(folder.file("taken.ctl"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(editor.save(folder.file("taken.ctl")), TARNIK_UNABLE_TO_SAVE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Tarnik::getApplicationName() + ": controls " +
                                                          folder.file("taken.ctl") +
                                                          " cannot be written (Is a directory); they last until "
                                                          "the game ends.\n");
}

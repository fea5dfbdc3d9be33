/*
 * Drives KeyMapper through loadControlMap, from command lines and from files, and drives SimpleJoy
 * through pushed SDL events. The tests compare the resulting binding list as describe text, such
 * as "key 122 -> 8" with a dev suffix for a nonzero device, and the problem message left behind.
 * DEFAULT_MAP and PAD_BINDINGS are what the default map yields without and with an open joystick.
 * Load results are 0 when some map was built, -1 for a section that ends badly or stays open, and
 * 10 for an unsupported device; a map that cannot be used leaves the whole default map, never part
 * of the bad one. The pad tests install a map, push events, call update and read one control.
 */
#include "engine/input/KeyMapper.h"

#include "engine/input/SimpleJoy.h"
#include "engine/script/Parser.h"
#include "tests/support/BindingDescriptions.h"
#include "tests/support/KeyEvents.h"
#include "tests/support/TempDir.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <random>

#include <sys/stat.h>

namespace
{
using Lines = std::vector<std::string>;
using Bindings = std::vector<std::string>;

Bindings describe(const KeyMapper& mapper)
{
    return BindingDescriptions::describe(mapper.maps);
}

// Target numbers follow the control order of KeyMapTest's name list: 0 UP, 1 DOWN, 2 LEFT, 3
// RIGHT, 8 A, 9 B, 10 X, 11 Y, 12 L, 13 R, 16 START, 17 SELECT.
const Bindings DEFAULT_MAP = {
    "key 273 -> 0", "key 274 -> 1", "key 276 -> 2",  "key 275 -> 3",  "key 306 -> 8",  "key 308 -> 9",
    "key 32 -> 10", "key 304 -> 11", "key 9 -> 12",  "key 8 -> 13",    "key 13 -> 16",  "key 27 -> 17",
};

// A pad in the standard controller layout, as the default map binds it
// when a joystick is open and as maps/gamepad.ctl does.
const Bindings PAD_BINDINGS = {
    "joy button 0 -> 8",  "joy button 1 -> 9",  "joy button 2 -> 10", "joy button 3 -> 11",
    "joy button 4 -> 17", "joy button 6 -> 16", "joy button 9 -> 12", "joy button 10 -> 13",
    "joy button 11 -> 0", "joy button 12 -> 1", "joy button 13 -> 2", "joy button 14 -> 3",
    "hat 1 -> 0",         "hat 4 -> 1",         "hat 8 -> 2",         "hat 2 -> 3",
    "digital axis 0 at -32767 -> 2", "digital axis 0 at 32767 -> 3",
    "digital axis 1 at -32767 -> 0", "digital axis 1 at 32767 -> 1",
};

// Lines and Bindings are the same vector type, so the two joined overloads are told apart only by
// their number of arguments.
Bindings joined(const Bindings& first, const Bindings& second)
{
    Bindings both = first;
    both.insert(both.end(), second.begin(), second.end());
    return both;
}

// The section always closes with DEVICE_END and END, so a case that needs a section left open or
// END omitted spells its lines out in full.
Lines section(const std::string& device, const Lines& body)
{
    Lines lines{"DEVICE:" + device + ";"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("DEVICE_END:;");
    lines.push_back("END:;");
    return lines;
}

std::string joined(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// joystickOpen defaults to false, so only cases that rely on joystick bindings set it.
struct MapCase
{
    const char* what;
    Lines lines;
    int result;
    Bindings bindings;
    bool joystickOpen = false;
};
} // namespace

TEST(KeyMapperTest, DefaultMapBindsTheTwelveKeys)
{
    KeyMapper mapper;
    // Constructing a mapper already builds the default map, and each further defaultMap call
    // replaces the list instead of appending to it.
    EXPECT_EQ(describe(mapper), DEFAULT_MAP) << "a new mapper holds the default map";
    mapper.defaultMap();
    EXPECT_EQ(describe(mapper), DEFAULT_MAP);
    mapper.defaultMap();
    EXPECT_EQ(describe(mapper), DEFAULT_MAP) << "the list is replaced, not extended";
}

TEST(KeyMapperTest, DefaultMapBindsAnOpenJoystickAfterTheKeys)
{
    KeyMapper mapper;
    mapper.joystickOpen = true;
    mapper.defaultMap();
    // Pad bindings come after the keys in the list.
    EXPECT_EQ(describe(mapper), joined(DEFAULT_MAP, PAD_BINDINGS));
}

TEST(KeyMapperTest, DefaultConfigIsTheControlMapKeyWords)
{
    TempDir dir;
    KeyMapper mapper;
    mapper.defaultConfig();
    // defaultConfig installs the parser's key words; the saved file is compared whole, including
    // its two header comments and the missing newline after END.
    ASSERT_EQ(mapper.saveParserConfig(dir.file("saved.prs")), 0);
    EXPECT_EQ(dir.read("saved.prs"), ";   Parser configuration File.\n"
                                     ";   Saved by Tarnik Parser::saveParserConfigFile(CRstring fileName)\n"
                                     "DEVICE:1,1;\nBUTTON:1,1;\nKEY:2,0;\nAXIS:1,1;\nDIGITAL_AXIS:1,2;\nHAT:2,0;\n"
                                     "DEVICE_END:0,0;\nEND:0,0;");
}

TEST(KeyMapperTest, MapsFromText)
{
    // Names unknown to the key or control tables load as key 0 or target 29, which are inert.
    // Mouse numbers 0 to 2 become SDL buttons 1 to 3. Numbers with fractions are truncated and
    // clamped to their field's range. An unknown device such as GAMEPAD ends the build quietly
    // with result 0, while WII_REMOTE and WII_GUITAR are reported as unsupported and return 10.
    const MapCase cases[] = {
        {"z bound to A alone", section("KEYBOARD,0", {"KEY:A,z;"}), 0, {"key 122 -> 8"}},
        {"letters in either case", section("KEYBOARD,0", {"KEY:A,Z;", "KEY:B,z;"}), 0, {"key 122 -> 8", "key 122 -> 9"}},
        {"ENTER is no key name", section("KEYBOARD,0", {"KEY:A,z;", "KEY:START,ENTER;"}), 0,
         {"key 122 -> 8", "key 0 -> 16"}},
        {"unknown names make inert bindings", section("KEYBOARD,0", {"KEY:A,z;", "KEY:JUMP,x;", "KEY:start,RETURN;"}),
         0, {"key 122 -> 8", "key 120 -> 29", "key 13 -> 29"}},
        {"digital axes", section("JOYSTICK,0", {"DIGITAL_AXIS:LEFT,0,-1;", "DIGITAL_AXIS:RIGHT,0,1;"}), 0,
         {"digital axis 0 at -32767 -> 2", "digital axis 0 at 32767 -> 3"}, true},
        {"hats", section("JOYSTICK,0", {"HAT:UP,UPLEFT;", "HAT:DOWN,DOWN;"}), 0, {"hat 9 -> 0", "hat 4 -> 1"}, true},
        {"joystick buttons and axes", section("JOYSTICK,1", {"BUTTON:START,6;", "AXIS:LEFTSTICK_X,0;"}), 0,
         {"joy button 6 -> 16 dev 1", "joy axis 0 -> 20 dev 1"}, true},
        {"mouse buttons", section("MOUSE,0", {"BUTTON:A,0;", "BUTTON:B,1;", "BUTTON:X,2;", "BUTTON:Y,3;"}), 0,
         {"mouse button 1 -> 8", "mouse button 2 -> 9", "mouse button 3 -> 10", "mouse button 0 -> 11"}},
        {"mouse axes", section("MOUSE,0", {"AXIS:MOUSE_X,0;", "AXIS:LEFTSTICK_Y,1;"}), 0,
         {"mouse axis 0 -> 24", "mouse axis 1 -> 21"}},
        {"sections one after another",
         {"DEVICE:KEYBOARD,0;", "KEY:A,z;", "DEVICE_END:;", "DEVICE:MOUSE,2;", "BUTTON:B,0;", "DEVICE_END:;", "END:;"},
         0, {"key 122 -> 8", "mouse button 1 -> 9 dev 2"}},
        {"END inside a section does not close it", section("KEYBOARD,0", {"KEY:A,z;", "END:;", "KEY:B,x;"}), 0,
         {"key 122 -> 8", "key 120 -> 9"}},
        // A map that cannot be used leaves the default map whole, never the
        // bindings made before the fault.
        {"a section ending badly", section("KEYBOARD,0", {"KEY:A,z;", "AXIS:A,1;"}), -1, DEFAULT_MAP},
        {"a binding of another device ends a section badly", section("MOUSE,0", {"BUTTON:A,0;", "KEY:B,x;"}), -1,
         DEFAULT_MAP},
        {"a section never closed", {"DEVICE:KEYBOARD,0;", "KEY:A,z;"}, -1, DEFAULT_MAP},
        {"a joystick section never closed, with a joystick open", {"DEVICE:JOYSTICK,0;", "BUTTON:A,0;"}, -1,
         joined(DEFAULT_MAP, PAD_BINDINGS), true},
        {"an unsupported device", section("WII_REMOTE,0", {"BUTTON:A,0;"}), 10, DEFAULT_MAP},
        {"an unsupported device after a good section",
         {"DEVICE:KEYBOARD,0;", "KEY:A,z;", "DEVICE_END:;", "DEVICE:WII_GUITAR,0;", "DEVICE_END:;"}, 10,
         DEFAULT_MAP},
        {"an unknown device ends the build at its first command",
         {"DEVICE:KEYBOARD,0;", "KEY:A,z;", "DEVICE_END:;", "DEVICE:GAMEPAD,0;", "BUTTON:B,1;", "DEVICE_END:;",
          "DEVICE:KEYBOARD,0;", "KEY:B,x;", "DEVICE_END:;"},
         0, {"key 122 -> 8"}},
        {"an unknown device right before a known one", {"DEVICE:GAMEPAD,0;", "DEVICE:KEYBOARD,0;", "KEY:A,z;", "DEVICE_END:;"},
         0, {"key 122 -> 8"}},
        {"device numbers are clamped", {"DEVICE:KEYBOARD,300;", "KEY:A,z;", "DEVICE_END:;", "DEVICE:KEYBOARD,-5;",
                                        "KEY:B,x;", "DEVICE_END:;", "DEVICE:KEYBOARD,2.9;", "KEY:X,c;", "DEVICE_END:;"},
         0, {"key 122 -> 8 dev 255", "key 120 -> 9", "key 99 -> 10 dev 2"}},
        {"absurd joystick numbers are clamped",
         section("JOYSTICK,0", {"BUTTON:A,1e30;", "BUTTON:B,-1e30;", "AXIS:LEFTSTICK_X,nan;", "DIGITAL_AXIS:UP,1,1e30;",
                                "DIGITAL_AXIS:DOWN,1,-3;", "DIGITAL_AXIS:LEFT,2;"}),
         0,
         {"joy button 2147483647 -> 8", "joy button -2147483648 -> 9", "joy axis 0 -> 20",
          "digital axis 1 at 2147483647 -> 0", "digital axis 1 at -98301 -> 1", "digital axis 2 at 0 -> 2"},
         true},
        // Mouse numbers outside their range name no button (0) and no axis
        // (255); a middle button keeps the map in use.
        {"mouse numbers outside the range",
         section("MOUSE,0", {"BUTTON:A,1e30;", "BUTTON:B,-1;", "BUTTON:X,3;", "BUTTON:Y,-0.5;", "AXIS:MOUSE_X,1e9;",
                             "AXIS:MOUSE_Y,-1;", "AXIS:MOUSE_X,2;", "BUTTON:START,1;"}),
         0,
         {"mouse button 0 -> 8", "mouse button 0 -> 9", "mouse button 0 -> 10", "mouse button 1 -> 11",
          "mouse axis 255 -> 24", "mouse axis 255 -> 25", "mouse axis 255 -> 24", "mouse button 2 -> 16"}},
        {"an empty map gives the default map", {}, 0, DEFAULT_MAP},
        {"END alone gives the default map", {"END:;"}, 0, DEFAULT_MAP},
        {"an empty section gives the default map", section("KEYBOARD,0", {}), 0, DEFAULT_MAP},
        {"a command outside any section ends the build", {"KEY:A,z;", "DEVICE:KEYBOARD,0;", "KEY:B,x;", "DEVICE_END:;"},
         0, DEFAULT_MAP},
        {"only inert bindings give the default map", section("KEYBOARD,0", {"KEY:JUMP,x;", "KEY:VOLUP,v;", "KEY:A,ENTER;"}),
         0, DEFAULT_MAP},
        {"a parse error keeps what was read", {"DEVICE:KEYBOARD,0;", "KEY:A,z;", "DEVICE_END:;", "TWO:COLONS:;"}, 0,
         {"key 122 -> 8"}},
    };
    // Traced: "device numbers are clamped" reads 300 as 255, -5 as 0, which gets no dev suffix,
    // and 2.9 as 2. "absurd joystick numbers" clamps 1e30 and -1e30 to INT_MAX and INT_MIN and
    // reads nan as 0. It gives DOWN,1,-3 the trigger -3 times 32767 = -98301, and LEFT,2, which
    // has no direction, a trigger of 0.
    for (const MapCase& c : cases)
    {
        KeyMapper mapper;
        mapper.joystickOpen = c.joystickOpen;
        EXPECT_EQ(mapper.loadControlMap(c.lines), c.result) << c.what;
        EXPECT_EQ(describe(mapper), c.bindings) << c.what;
        // The build drains the parser's command queue whether it succeeds or not, so no command
        // can leak into a later load.
        EXPECT_TRUE(mapper.parser->commands.empty()) << c.what << ": the build consumes the queue";
    }
}

TEST(KeyMapperTest, MapFilesEndAsTheirTextDoesOrWithTheDefaultMapAndSayWhy)
{
    const std::string good = joined(section("KEYBOARD,0", {"KEY:A,z;"}));
    const Bindings partlyRead = {"key 122 -> 8"};
    const Bindings partlyReadThenDefault = joined(partlyRead, DEFAULT_MAP);
    const std::string kept = "; the default keys are kept";
    const std::string linesBefore = " is not understood; the lines before it are used, with the default keys";
    // Files differ from line lists in that a line that does not parse is reported by number. When
    // the lines before it can fire and leave no mouse or joystick section open and no line outside
    // a section, they are kept and the default map is appended after them. A blank LF line ends
    // the file quietly, while a blank CR LF line counts as a bad line, and a KEY line missing its
    // semicolon raises no parse error yet leaves nothing usable.
    const struct
    {
        const char* what;
        std::string bytes;
        int result;
        Bindings bindings;
        std::string problem;
    } cases[] = {
        {"a good map", good, 0, partlyRead, ""},
        {"a good map with CR LF line ends", "DEVICE:KEYBOARD,0;\r\nKEY:A,z;\r\nDEVICE_END:;\r\nEND:;\r\n", 0, partlyRead,
         ""},
        {"a good map up to a blank line", good + "\nDEVICE:WII_REMOTE,0;\n", 0, partlyRead, ""},
        {"an empty file", "", 0, DEFAULT_MAP, "binds nothing that can fire" + kept},
        {"a parse error", "garbage\n", 0, DEFAULT_MAP, "line 1 is not understood" + kept},
        {"a key without its closing semicolon", "DEVICE:KEYBOARD,0;\nKEY:A,z\nDEVICE_END:;\n", 0, DEFAULT_MAP,
         "binds nothing that can fire" + kept},
        // Commands read before the bad line are built, followed by the
        // default map: a comment or a stray line after END keeps the map.
        {"a comment after END", good + "# my own keys\n", 0, partlyReadThenDefault, "line 5" + linesBefore},
        {"a blank CR LF line after END", "DEVICE:KEYBOARD,0;\r\nKEY:A,z;\r\nDEVICE_END:;\r\nEND:;\r\n\r\n", 0,
         partlyReadThenDefault, "line 5" + linesBefore},
        {"a parse error between sections", "DEVICE:KEYBOARD,0;\nKEY:A,z;\nDEVICE_END:;\n;c\n!!\nEND:;\n", 0,
         partlyReadThenDefault, "line 5" + linesBefore},
        {"a parse error inside a keyboard section", "DEVICE:KEYBOARD,0;\nKEY:A,z;\nKEY:B:x;\n", 0,
         partlyReadThenDefault, "line 3" + linesBefore},
        // Lines before the bad one that bind nothing that can fire are not
        // used: the map is the default map alone, and says so.
        {"a parse error after END alone", "END:;\nKEY::\n", 0, DEFAULT_MAP, "line 2 is not understood" + kept},
        {"a parse error after inert lines", joined(section("KEYBOARD,0", {"KEY:VOLUP,v;"})) + "::\n", 0, DEFAULT_MAP,
         "line 5 is not understood" + kept},
        // A mouse or joystick section left open would swallow the default
        // map's keys; the default map is then built on its own.
        {"a parse error inside a mouse section", "DEVICE:MOUSE,0;\nBUTTON:A,0;\nBUTTON:B:1;\n", 0, DEFAULT_MAP,
         "line 3 is not understood" + kept},
        {"a parse error inside a joystick section", "DEVICE:JOYSTICK,0;\nBUTTON:A,0;\n\x01\x02:\n", 0, DEFAULT_MAP,
         "line 3 is not understood" + kept},
        {"a parse error after an unsupported device", "DEVICE:WII_CLASSIC,0;\n::\n", 0, DEFAULT_MAP,
         "line 2 is not understood" + kept},
        // Lines outside any section end a map each: read before the bad
        // one, they would end both maps ahead of the default map's keys.
        {"a parse error after lines outside any section", "DEVICE:UNKNOWN,0;\nKEY:A,z;\nAXIS:A,1;\n::\n", 0,
         DEFAULT_MAP, "line 4 is not understood" + kept},
        {"a parse error after a section and stray lines", good + "KEY:B,x;\nKEY:C,c;\n::\n", 0, DEFAULT_MAP,
         "line 7 is not understood" + kept},
        {"binary garbage", std::string("\0\xff\x80:;,\0DEVICE:\n\x7f", 14), 0, DEFAULT_MAP,
         "line 1 is not understood" + kept},
        {"a section ending badly", joined(section("KEYBOARD,0", {"KEY:A,z;", "AXIS:A,1;"})), -1, DEFAULT_MAP,
         "ends a KEYBOARD section with a line that binds nothing there" + kept},
        {"a section never closed", "DEVICE:MOUSE,0;\nBUTTON:A,0;\n", -1, DEFAULT_MAP,
         "leaves a MOUSE section open" + kept},
        {"a keyboard section never closed", "DEVICE:KEYBOARD,0;\nKEY:A,z;\nKEY:B,x;\n", -1, DEFAULT_MAP,
         "leaves a KEYBOARD section open" + kept},
        {"a section never closed before END", "DEVICE:KEYBOARD,0;\nKEY:A,z;\nEND:;\n", -1, DEFAULT_MAP,
         "leaves a KEYBOARD section open" + kept},
        {"an unsupported device", joined(section("WII_REMOTE,0", {})), 10, DEFAULT_MAP,
         "names the unsupported device WII_REMOTE" + kept},
    };
    TempDir dir;
    for (const auto& c : cases)
    {
        KeyMapper mapper;
        // write returns the file's path, so every case rewrites and loads the same pad.ctl.
        EXPECT_EQ(mapper.loadControlMap(dir.write("pad.ctl", c.bytes)), c.result) << c.what;
        EXPECT_EQ(describe(mapper), c.bindings) << c.what;
        EXPECT_EQ(mapper.problem, c.problem) << c.what;
    }
}

TEST(KeyMapperTest, EachLoadLeavesAWholeMapAndItsOwnProblem)
{
    TempDir dir;
    const std::string good = dir.write("good.ctl", joined(section("KEYBOARD,0", {"KEY:A,z;"})));
    const std::string open = dir.write("open.ctl", "DEVICE:KEYBOARD,0;\nKEY:B,x;\n");
    const std::string commented = dir.write("commented.ctl", joined(section("KEYBOARD,0", {"KEY:B,x;"})) + "# mine\n");
    const struct
    {
        std::string file;
        Bindings bindings;
        std::string problem;
    } loads[] = {
        {good, {"key 122 -> 8"}, ""},
        // Neither the earlier map nor the bindings made before the fault.
        {open, DEFAULT_MAP, "leaves a KEYBOARD section open; the default keys are kept"},
        {good, {"key 122 -> 8"}, ""},
        {commented, joined({"key 120 -> 9"}, DEFAULT_MAP),
         "line 5 is not understood; the lines before it are used, with the default keys"},
        {dir.file("missing.ctl"), DEFAULT_MAP,
         "cannot be read (No such file or directory); the default keys are kept"},
    };
    // One mapper serves every load, so each expected list and problem shows that a load replaces
    // both entirely. That includes clearing the problem after a good file.
    KeyMapper mapper;
    for (const auto& load : loads)
    {
        // The return value is not checked here, only the state the load leaves.
        mapper.loadControlMap(load.file);
        EXPECT_EQ(describe(mapper), load.bindings) << load.file;
        EXPECT_EQ(mapper.problem, load.problem) << load.file;
    }
}

TEST(KeyMapperTest, MapsWhoseBindingsCanNeverFireGiveTheDefaultMap)
{
    const struct
    {
        const char* what;
        Lines lines;
        bool joystickOpen;
        bool used;
    } cases[] = {
        {"a key bound to a stick", section("KEYBOARD,0", {"KEY:LEFTSTICK_X,a;", "KEY:MOUSE_Y,b;"}), true, false},
        {"a key bound to a control the pad keeps nothing for", section("KEYBOARD,0", {"KEY:VOLUP,v;"}), true, false},
        {"a joystick map with no joystick open", section("JOYSTICK,0", {"BUTTON:START,6;", "AXIS:LEFTSTICK_X,0;"}),
         false, false},
        {"a joystick map with a joystick open", section("JOYSTICK,0", {"BUTTON:START,6;"}), true, true},
        {"a stick axis with a joystick open", section("JOYSTICK,0", {"AXIS:LEFTSTICK_X,0;"}), true, true},
        {"an axis bound to a button", section("JOYSTICK,0", {"AXIS:A,0;"}), true, false},
        {"a button beyond SDL's numbers", section("JOYSTICK,0", {"BUTTON:A,256;", "BUTTON:B,-1;"}), true, false},
        {"a digital axis beyond full deflection", section("JOYSTICK,0", {"DIGITAL_AXIS:UP,1,2;"}), true, false},
        {"a digital axis at full deflection", section("JOYSTICK,0", {"DIGITAL_AXIS:UP,1,-1;"}), true, true},
        {"a hat direction that names none", section("JOYSTICK,0", {"HAT:UP,NORTH;"}), true, false},
        {"mouse numbers outside the range", section("MOUSE,0", {"BUTTON:A,3;", "BUTTON:B,-1;", "AXIS:MOUSE_X,2;"}),
         false, false},
        {"a mouse axis bound to a button", section("MOUSE,0", {"AXIS:A,0;"}), false, false},
        {"the pointer on a mouse axis", section("MOUSE,0", {"AXIS:MOUSE_X,0;"}), false, true},
        {"one key among dead bindings", section("KEYBOARD,0", {"KEY:LEFTSTICK_X,a;", "KEY:B,b;"}), false, true},
    };
    // A map can load with result 0 and still be replaced by the default map, with or without pad
    // bindings as joystickOpen decides, when none of its bindings can fire. That covers keys on
    // stick, mouse-axis or VOLUP controls, joystick bindings with no joystick open, an axis on a
    // button control, and joystick buttons 256 and -1. It also covers a trigger past full
    // deflection, an unnamed hat direction, and mouse numbers out of range. One live binding among
    // dead ones keeps the map.
    for (const auto& c : cases)
    {
        KeyMapper mapper;
        mapper.joystickOpen = c.joystickOpen;
        EXPECT_EQ(mapper.loadControlMap(c.lines), 0) << c.what;
        const Bindings defaultMap = c.joystickOpen ? joined(DEFAULT_MAP, PAD_BINDINGS) : DEFAULT_MAP;
        if (c.used)
        {
            // A map that is used differs from the default map and carries no problem.
            EXPECT_NE(describe(mapper), defaultMap) << c.what;
            EXPECT_EQ(mapper.problem, "") << c.what;
        }
        else
        {
            EXPECT_EQ(describe(mapper), defaultMap) << c.what;
            EXPECT_EQ(mapper.problem, "binds nothing that can fire; the default keys are kept") << c.what;
        }
    }
}

// Nothing but a regular file of a map's size is read: a FIFO would block
// the start, a device such as /dev/zero never end.
TEST(KeyMapperTest, MissingOrUnreadableMapFilesGiveTheDefaultMap)
{
    TempDir dir;
    // Opening a named pipe for reading waits for a writer, so the loader has to reject this file
    // without reading it.
    ASSERT_EQ(::mkfifo(dir.file("fifo.ctl").c_str(), 0600), 0);
    // A map that binds the z key, after a comment that makes it too long.
    const std::string huge = dir.write("huge.ctl", ";" + std::string(KeyMapper::LARGEST_FILE, ' ') +
                                                       "\nDEVICE:KEYBOARD,0;\nKEY:A,z;\nDEVICE_END:;\nEND:;\n");
    // Each case names the reason the message must give. An empty path fails just as a missing file
    // does.
    const struct
    {
        std::string file;
        const char* why;
    } cases[] = {
        {dir.file("missing.ctl"), "No such file or directory"},
        {"", "No such file or directory"},
        {dir.path, "it is a folder"},
        {dir.file("fifo.ctl"), "it is a FIFO"},
        {"/dev/zero", "it is a device"},
        {huge, "it is larger than 64 KiB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        KeyMapper mapper;
        // The result is still 0, because the default map was built in place of the file's map.
        EXPECT_EQ(mapper.loadControlMap(c.file), 0);
        EXPECT_EQ(describe(mapper), DEFAULT_MAP);
        EXPECT_EQ(mapper.problem, std::string("cannot be read (") + c.why + "); the default keys are kept");
    }
}

TEST(KeyMapperTest, HugeAndGarbageFilesGiveTheDefaultMap)
{
    // The fixed seed 7 gives the same 2 MiB of bytes on every run. Newlines become NUL, so the
    // whole file is a single line.
    std::mt19937 random(7);
    std::string garbage(2 << 20, '\0');
    for (char& byte : garbage)
    {
        byte = static_cast<char>(random() % 256);
        if (byte == '\n')
            byte = '\0';
    }
    // Every input is at least 2 MiB, far beyond the 64 KiB named in the size refusal, and each
    // must still leave the default map.
    const std::string cases[] = {
        garbage,
        std::string(3 << 20, 'x'),
        "DEVICE:KEYBOARD,0;\nKEY:A," + std::string(3 << 20, 'z') + ";\nDEVICE_END:;\n",
        "DEVICE:" + std::string(3 << 20, ',') + "\n",
    };
    TempDir dir;
    for (const std::string& bytes : cases)
    {
        KeyMapper mapper;
        // The first 40 bytes keep failure output short despite the size.
        EXPECT_EQ(mapper.loadControlMap(dir.write("huge.ctl", bytes)), 0) << bytes.substr(0, 40);
        EXPECT_EQ(describe(mapper), DEFAULT_MAP) << bytes.substr(0, 40);
    }
}

TEST(KeyMapperTest, ConfigurationBesideTheMapIsUsedWhenItDeclaresTheKeyWordsInOrder)
{
    TempDir dir;
    const std::string map = dir.write("pad.ctl", joined(section("KEYBOARD,0", {"KEY:A,z;"})));
    const std::string saved = dir.file("saved.prs");
    // ownCounts differs from the built-in configuration only in KEY's first number, so the saved
    // configuration shows which of the two the mapper used.
    const std::string ownCounts = "DEVICE:1,1;\nBUTTON:1,1;\nKEY:-1,0;\nAXIS:1,1;\nDIGITAL_AXIS:1,2;\nHAT:2,0;\n"
                                  "DEVICE_END:0,0;\nEND:0,0;";
    const std::string builtIn = "DEVICE:1,1;\nBUTTON:1,1;\nKEY:2,0;\nAXIS:1,1;\nDIGITAL_AXIS:1,2;\nHAT:2,0;\n"
                                "DEVICE_END:0,0;\nEND:0,0;";
    // A ctl.prs beside the map replaces the built-in key words only when it lists all eight in the
    // built-in order. Reordered, shortened or unparsable files fall back to the built-in words.
    // Text after a blank line is ignored, but an extra line right after END rejects the file.
    const std::pair<std::string, std::string> cases[] = {
        {ownCounts, ownCounts},
        {"BUTTON:1,1;\nDEVICE:1,1;\nKEY:2,0;\nAXIS:1,1;\nDIGITAL_AXIS:1,2;\nHAT:2,0;\nDEVICE_END:0,0;\nEND:0,0;", builtIn},
        {"DEVICE:1,1;\nKEY:2,0;\n", builtIn},
        {ownCounts + "\n\nEXTRA:0,0;", ownCounts},
        {ownCounts + "\nEXTRA:0,0;", builtIn},
        {"bad line\n", builtIn},
    };
    for (const auto& [config, used] : cases)
    {
        dir.write("ctl.prs", config);
        KeyMapper mapper;
        EXPECT_EQ(mapper.loadControlMap(map), 0) << config;
        // Either configuration still reads KEY:A,z into the same binding.
        EXPECT_EQ(describe(mapper), Bindings{"key 122 -> 8"}) << config;
        ASSERT_EQ(mapper.saveParserConfig(saved), 0);
        const std::string text = dir.read("saved.prs");
        // The saved file starts with header comments, so the comparison begins at the first
        // DEVICE:.
        EXPECT_EQ(text.substr(text.find("DEVICE:")), used) << config;
    }
}

TEST(KeyMapperTest, SaveCommandListWritesTheQueuedCommands)
{
    TempDir dir;
    KeyMapper mapper;
    mapper.defaultConfig();
    // The queue is filled straight through the parser, so saveCommandList writes exactly these
    // commands, after two header comments and with no newline after END.
    mapper.parser->loadCommandList(section("MOUSE,1", {"BUTTON:A,0;"}));
    ASSERT_EQ(mapper.saveCommandList(dir.file("saved.ctl")), 0);
    EXPECT_EQ(dir.read("saved.ctl"), ";   Parser command list File.\n"
                                     ";   Saved by Tarnik Parser::saveCommandList(CRstring fileName)\n"
                                     "DEVICE:MOUSE,1;\nBUTTON:A,0;\nDEVICE_END:;\nEND:;");
    KeyMapper loaded;
    EXPECT_EQ(loaded.loadControlMap(dir.file("saved.ctl")), 0);
    // Mouse number 0 becomes SDL button 1, and MOUSE,1 places the binding on device 1.
    EXPECT_EQ(describe(loaded), Bindings{"mouse button 1 -> 8 dev 1"});
}

namespace
{
using KeyEvents::keyEvent;

// The button state is derived from the type, pressed for a down event and released otherwise, so
// callers cannot build a mismatched event.
SDL_Event mouseButtonEvent(const Uint8& type, const Uint8& button)
{
    SDL_Event event{};
    event.type = type;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.button = button;
    return event;
}

// Both the absolute position and the relative motion are filled, because the pointer controls read
// x and y while stick controls read xrel and yrel.
SDL_Event mouseMotionEvent(const Uint16& x, const Uint16& y, const Sint16& xrel, const Sint16& yrel)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

SDL_Event joyAxisEvent(const Uint8& axis, const Sint16& value)
{
    SDL_Event event{};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.axis = axis;
    event.jaxis.value = value;
    return event;
}

SDL_Event joyButtonEvent(const Uint8& type, const Uint8& button)
{
    SDL_Event event{};
    event.type = type;
    event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.jbutton.button = button;
    return event;
}

// The hat and joystick indexes stay 0 from the zero-initialised event.
SDL_Event joyHatEvent(const Uint8& value)
{
    SDL_Event event{};
    event.type = SDL_JOYHATMOTION;
    event.jhat.value = value;
    return event;
}

using Reading = int (SimpleJoy::*)() const;

// A pad on SDL's dummy video driver, whose event queue takes pushed events.
class HeadlessPad
{
public:
    HeadlessPad()
    {
        EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        // Failures are reported with SDL's error through EXPECT, and construction carries on.
        EXPECT_NE(SDL_SetVideoMode(320, 240, 0, SDL_SWSURFACE), nullptr) << SDL_GetError();
        pad = std::make_unique<SimpleJoy>();
        // Joystick events are pushed into the queue as if a joystick were
        // open, so maps may bind one.
        pad->mapper.joystickOpen = true;
    }

    ~HeadlessPad()
    {
        // The pad is destroyed before SDL_Quit.
        pad.reset();
        SDL_Quit();
    }

    // The load result is ignored; the tests check mapper.problem or the pad's behaviour instead.
    template <typename Map>
    void install(const Map& map)
    {
        pad->mapper.loadControlMap(map);
    }

    // update applies the pushed events to the pad's held state. A press from one call stays held
    // for later calls on the same pad until resetKeys.
    int afterEvents(const std::vector<SDL_Event>& events, const Reading& reading)
    {
        for (SDL_Event event : events)
            EXPECT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError();
        pad->update();
        // reading points to one of SimpleJoy's const getters and is called on this pad.
        return ((*pad).*reading)();
    }

    std::unique_ptr<SimpleJoy> pad;
};

struct PadCase
{
    const char* what;
    Lines map;
    std::vector<SDL_Event> events;
    Reading reading;
    int expected;
};
} // namespace

TEST(PadTest, EventsOfEachKindDriveTheControlsTheMapBinds)
{
    // z and Z name the same key, so one press drives both A and B. START is bound to ENTER, which
    // is no key name, so the binding holds key 0.
    const Lines keys = section("KEYBOARD,0", {"KEY:A,z;", "KEY:B,Z;", "KEY:START,ENTER;"});
    // Mouse button -1 and axes 2 and -1 name nothing, so their controls stay at rest. MOUSE_X,
    // MOUSE_Y and LEFTSTICK_Y take motion from axes 0 and 1.
    const Lines mouse = section("MOUSE,0", {"BUTTON:B,2;", "AXIS:MOUSE_X,0;", "AXIS:MOUSE_Y,1;", "AXIS:LEFTSTICK_Y,1;",
                                            "BUTTON:A,-1;", "AXIS:RIGHTSTICK_X,2;", "AXIS:RIGHTSTICK_Y,-1;"});
    // The hat binding UP,UPLEFT fires on either the up bit or the left bit.
    const Lines joystick = section("JOYSTICK,0", {"BUTTON:START,6;", "AXIS:RIGHTSTICK_X,2;", "DIGITAL_AXIS:LEFT,0,-1;",
                                                  "DIGITAL_AXIS:RIGHT,0,1;", "HAT:UP,UPLEFT;"});
    // BUTTON:B,2 becomes SDL button 3, so pressing button 3 sets B and button 1 does not. Motion
    // (100, 50, 5, -7) sets the pointer to 100, 50 and LEFTSTICK_Y to the relative -7. Motion with
    // xrel 0 leaves the pointer X at 0 despite x 100. LEFT is pressed from -32767 down to -32768,
    // and RIGHT only at 32767.
    const PadCase cases[] = {
        {"z presses A", keys, {keyEvent(SDL_KEYDOWN, SDLK_z)}, &SimpleJoy::isA, 1},
        {"a second binding of z presses B", keys, {keyEvent(SDL_KEYDOWN, SDLK_z)}, &SimpleJoy::isB, 1},
        {"z released", keys, {keyEvent(SDL_KEYDOWN, SDLK_z), keyEvent(SDL_KEYUP, SDLK_z)}, &SimpleJoy::isA, 0},
        {"the arrows are unbound", keys, {keyEvent(SDL_KEYDOWN, SDLK_UP)}, &SimpleJoy::isUp, 0},
        {"the default A key is unbound", keys, {keyEvent(SDL_KEYDOWN, SDLK_LCTRL)}, &SimpleJoy::isA, 0},
        {"a key SDL cannot name does not fire key 0", keys, {keyEvent(SDL_KEYDOWN, SDLK_UNKNOWN)},
         &SimpleJoy::isStart, 0},
        {"right mouse button presses B", mouse, {mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 3)}, &SimpleJoy::isB, 1},
        {"left mouse button is unbound", mouse, {mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 1)}, &SimpleJoy::isB, 0},
        {"right mouse button released", mouse,
         {mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 3), mouseButtonEvent(SDL_MOUSEBUTTONUP, 3)}, &SimpleJoy::isB, 0},
        {"motion moves the pointer", mouse, {mouseMotionEvent(100, 50, 5, -7)}, &SimpleJoy::getMouseX, 100},
        {"motion moves the pointer down", mouse, {mouseMotionEvent(100, 50, 5, -7)}, &SimpleJoy::getMouseY, 50},
        {"the old pointer position is kept", mouse, {mouseMotionEvent(100, 50, 5, -7), mouseMotionEvent(120, 60, 20, 10)},
         &SimpleJoy::getOldMouseX, 100},
        {"vertical motion moves the stick", mouse, {mouseMotionEvent(100, 50, 5, -7)}, &SimpleJoy::getLeftStickY, -7},
        {"no motion along the axis changes nothing", mouse, {mouseMotionEvent(100, 50, 0, 3)}, &SimpleJoy::getMouseX, 0},
        {"mouse button -1 names no button", mouse, {mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 1)}, &SimpleJoy::isA, 0},
        {"mouse axis 2 names no axis", mouse, {mouseMotionEvent(100, 50, 5, -7)}, &SimpleJoy::getRightStickX, 0},
        {"mouse axis -1 names no axis", mouse, {mouseMotionEvent(100, 50, 5, -7)}, &SimpleJoy::getRightStickY, 0},
        {"joystick button 6 presses START", joystick, {joyButtonEvent(SDL_JOYBUTTONDOWN, 6)}, &SimpleJoy::isStart, 1},
        {"joystick button 6 released", joystick,
         {joyButtonEvent(SDL_JOYBUTTONDOWN, 6), joyButtonEvent(SDL_JOYBUTTONUP, 6)}, &SimpleJoy::isStart, 0},
        {"another joystick button", joystick, {joyButtonEvent(SDL_JOYBUTTONDOWN, 5)}, &SimpleJoy::isStart, 0},
        {"an axis sets the stick", joystick, {joyAxisEvent(2, -1234)}, &SimpleJoy::getRightStickX, -1234},
        {"-32767 presses LEFT", joystick, {joyAxisEvent(0, -32767)}, &SimpleJoy::isLeft, 1},
        {"-32768, the full left of today's pads, presses LEFT", joystick, {joyAxisEvent(0, -32768)},
         &SimpleJoy::isLeft, 1},
        {"-32766 releases LEFT", joystick, {joyAxisEvent(0, -32768), joyAxisEvent(0, -32766)}, &SimpleJoy::isLeft, 0},
        {"the centre releases LEFT", joystick, {joyAxisEvent(0, -32768), joyAxisEvent(0, 0)}, &SimpleJoy::isLeft, 0},
        {"full right releases LEFT", joystick, {joyAxisEvent(0, -32768), joyAxisEvent(0, 32767)}, &SimpleJoy::isLeft,
         0},
        {"full right presses RIGHT", joystick, {joyAxisEvent(0, 32767)}, &SimpleJoy::isRight, 1},
        {"32766 leaves RIGHT released", joystick, {joyAxisEvent(0, 32766)}, &SimpleJoy::isRight, 0},
        {"full left leaves RIGHT released", joystick, {joyAxisEvent(0, -32768)}, &SimpleJoy::isRight, 0},
        {"another axis leaves LEFT", joystick, {joyAxisEvent(1, -32767)}, &SimpleJoy::isLeft, 0},
        {"the hat's left bit presses UP", joystick, {joyHatEvent(SDL_HAT_LEFT)}, &SimpleJoy::isUp, 1},
        {"the hat's up bit presses UP", joystick, {joyHatEvent(SDL_HAT_RIGHTUP)}, &SimpleJoy::isUp, 1},
        {"the hat turned right releases UP", joystick, {joyHatEvent(SDL_HAT_UP), joyHatEvent(SDL_HAT_RIGHT)},
         &SimpleJoy::isUp, 0},
    };
    for (const PadCase& c : cases)
    {
        // Each case gets a new headless pad, so no held control carries over from one case to the
        // next.
        HeadlessPad headless;
        headless.install(c.map);
        // Every one of these maps loads without a problem message.
        EXPECT_EQ(headless.pad->mapper.problem, "") << c.what;
        EXPECT_EQ(headless.afterEvents(c.events, c.reading), c.expected) << c.what;
    }
}

TEST(PadTest, MapsThatCannotBeUsedLeaveTheDefaultKeys)
{
    TempDir dir;
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a section ending badly", joined(section("KEYBOARD,0", {"KEY:A,z;", "AXIS:A,1;"}))},
        {"an unsupported device", joined(section("WII_REMOTE,0", {"BUTTON:A,0;"}))},
        {"a section never closed", "DEVICE:KEYBOARD,0;\nKEY:A,z;\n"},
        {"a parse error inside a joystick section", "DEVICE:JOYSTICK,0;\nBUTTON:A,0;\n??\n"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"nothing at all", ""},
    };
    for (const auto& c : cases)
    {
        HeadlessPad headless;
        headless.install(dir.write("bad.ctl", c.bytes));
        // Left Ctrl and Return are the default A and START keys, so both fire only when the
        // default map is in place. z, which some of these maps bind, must not fire.
        EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, SDLK_LCTRL)}, &SimpleJoy::isA), 1) << c.what;
        EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, SDLK_RETURN)}, &SimpleJoy::isStart), 1) << c.what;
        // This clears the A and START presses held from the two calls above.
        headless.pad->resetKeys();
        EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, SDLK_z)}, &SimpleJoy::isA), 0) << c.what;
    }
}

TEST(PadTest, MapWithACommentAfterItsEndKeepsItsKeys)
{
    // Reading in binary mode keeps the shipped bytes unchanged, line ends included.
    std::ifstream shipped(std::string(QUINTAVEL_SOURCE_DIR) + "/maps/wasd.ctl", std::ios::binary);
    const std::string wasd((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // The appended comment has to follow END for this case to mean anything.
    ASSERT_NE(wasd.find("END:;"), std::string::npos);
    TempDir dir;
    HeadlessPad headless;
    headless.install(dir.write("mine.ctl", wasd + "# my keys, written by me\n"));
    EXPECT_EQ(headless.pad->mapper.problem,
              "line 20 is not understood; the lines before it are used, with the default keys");
    EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, SDLK_w)}, &SimpleJoy::isUp), 1) << "the map's own key";
    EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, SDLK_j)}, &SimpleJoy::isB), 1) << "the map's own key";
    // resetKeys drops the B held from j, so the Left Alt check sees only the default key.
    headless.pad->resetKeys();
    EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, SDLK_LALT)}, &SimpleJoy::isB), 1) << "and the default keys";
}

TEST(PadTest, WasdMapRebindsTheKeyboard)
{
    const std::string file = std::string(QUINTAVEL_SOURCE_DIR) + "/maps/wasd.ctl";
    KeyMapper mapper;
    ASSERT_EQ(mapper.loadControlMap(file), 0);
    // The shipped map binds each of the twelve controls to one key and nothing else, so the
    // default arrows and Left Alt no longer fire.
    EXPECT_EQ(describe(mapper), (Bindings{"key 119 -> 0", "key 97 -> 2", "key 115 -> 1", "key 100 -> 3", "key 106 -> 9",
                                          "key 107 -> 10", "key 117 -> 8", "key 105 -> 11", "key 113 -> 12",
                                          "key 101 -> 13", "key 13 -> 16", "key 27 -> 17"}));
    HeadlessPad headless;
    headless.install(file);
    const std::pair<SDLKey, Reading> presses[] = {
        {SDLK_w, &SimpleJoy::isUp}, {SDLK_a, &SimpleJoy::isLeft}, {SDLK_s, &SimpleJoy::isDown},
        {SDLK_d, &SimpleJoy::isRight}, {SDLK_j, &SimpleJoy::isB}, {SDLK_k, &SimpleJoy::isX},
        {SDLK_u, &SimpleJoy::isA}, {SDLK_i, &SimpleJoy::isY}, {SDLK_q, &SimpleJoy::isL},
        {SDLK_e, &SimpleJoy::isR}, {SDLK_RETURN, &SimpleJoy::isStart}, {SDLK_ESCAPE, &SimpleJoy::isSelect},
    };
    for (const auto& [key, reading] : presses)
    {
        EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, key)}, reading), 1) << key;
        // Clearing after each press lets every reading see only its own key.
        headless.pad->resetKeys();
    }
    EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, SDLK_UP)}, &SimpleJoy::isUp), 0);
    EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, SDLK_LALT)}, &SimpleJoy::isB), 0);
}

TEST(PadTest, GamepadMapBindsControllerButtonsStickHatAndTheDefaultKeys)
{
    const std::string file = std::string(QUINTAVEL_SOURCE_DIR) + "/maps/gamepad.ctl";
    KeyMapper mapper;
    mapper.joystickOpen = true;
    ASSERT_EQ(mapper.loadControlMap(file), 0);
    // The file lists its pad bindings before its keys, so the order is the reverse of the default
    // map built with a joystick, though the bindings are the same.
    EXPECT_EQ(describe(mapper), joined(PAD_BINDINGS, DEFAULT_MAP)) << "what the default map binds with a joystick";

    HeadlessPad headless;
    headless.install(file);
    const std::pair<Uint8, Reading> buttons[] = {
        {0, &SimpleJoy::isA},     {1, &SimpleJoy::isB},     {2, &SimpleJoy::isX},     {3, &SimpleJoy::isY},
        {4, &SimpleJoy::isSelect}, {6, &SimpleJoy::isStart}, {9, &SimpleJoy::isL},     {10, &SimpleJoy::isR},
        {11, &SimpleJoy::isUp},   {12, &SimpleJoy::isDown}, {13, &SimpleJoy::isLeft}, {14, &SimpleJoy::isRight},
    };
    for (const auto& [button, reading] : buttons)
    {
        EXPECT_EQ(headless.afterEvents({joyButtonEvent(SDL_JOYBUTTONDOWN, button)}, reading), 1) << int(button);
        headless.pad->resetKeys();
    }
    // These presses are not cleared between lines. Each checks a different control, so state held
    // from earlier lines does not change the readings.
    EXPECT_EQ(headless.afterEvents({joyAxisEvent(1, -32767)}, &SimpleJoy::isUp), 1);
    EXPECT_EQ(headless.afterEvents({joyAxisEvent(0, 32767)}, &SimpleJoy::isRight), 1);
    EXPECT_EQ(headless.afterEvents({joyHatEvent(SDL_HAT_DOWN)}, &SimpleJoy::isDown), 1);
    EXPECT_EQ(headless.afterEvents({keyEvent(SDL_KEYDOWN, SDLK_LALT)}, &SimpleJoy::isB), 1);
}

TEST(PadTest, AnalogueAxesSaturateInsteadOfOverflowing)
{
    HeadlessPad headless;
    headless.install(section("JOYSTICK,0", {"AXIS:LEFTSTICK_X,0;", "AXIS:MOUSE_X,1;"}));
    // analogScale multiplies the axis value, so -32768 and 32767 times 1e6 are far beyond int and
    // must clamp to INT_MIN and INT_MAX.
    headless.pad->analogScale = 1e6f;
    EXPECT_EQ(headless.afterEvents({joyAxisEvent(0, -32768)}, &SimpleJoy::getLeftStickX), INT_MIN);
    // Two equal events make the old pointer X the first event's result, which is also INT_MAX.
    EXPECT_EQ(headless.afterEvents({joyAxisEvent(1, 32767), joyAxisEvent(1, 32767)}, &SimpleJoy::getMouseX), INT_MAX);
    EXPECT_EQ(headless.pad->getOldMouseX(), INT_MAX);
}

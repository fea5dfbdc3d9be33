#include "engine/input/KeyMapper.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/PlayerFiles.h"
#include "engine/input/KeyMapDigitalJoyAxis.h"
#include "engine/input/KeyMapHat.h"
#include "engine/input/KeyMapJoyAxis.h"
#include "engine/input/KeyMapJoyButton.h"
#include "engine/input/KeyMapKey.h"
#include "engine/input/KeyMapMouseAxis.h"
#include "engine/input/KeyMapMouseButton.h"
#include "engine/input/SimpleJoy.h"
#include "engine/script/Parser.h"
#include "engine/script/TextDoc.h"

#include <climits>
#include <cmath>
#include <deque>

namespace
{
// Keyword ids of control maps: their positions in the configuration.
enum CONTROL_MAP_KEYWORDS
{
    KW_DEVICE,
    KW_BUTTON,
    KW_KEY,
    KW_AXIS,
    KW_DIGITAL_AXIS,
    KW_HAT,
    KW_DEVICE_END,
    KW_END
};

const char* const KEYWORD_NAMES[] = {"DEVICE", "BUTTON", "KEY", "AXIS", "DIGITAL_AXIS", "HAT", "DEVICE_END", "END"};

std::vector<std::string> builtInConfig()
{
    return {
        ";   Control Map Parser Config File",
        "DEVICE:1,1;",
        "BUTTON:1,1;",
        "KEY:2,0;",
        "AXIS:1,1;",
        "DIGITAL_AXIS:1,2;",
        "HAT:2,0;",
        "DEVICE_END:0,0;",
        "END:0,0;",
    };
}

// The built-in map: the keyboard's default keys and, when a joystick is
// open, a pad in the standard controller layout (buttons A 0, B 1, X 2,
// Y 3, back 4, start 6, shoulders 9 and 10, d-pad 11 to 14), a d-pad
// that is a hat, and the left stick at full deflection.
std::vector<std::string> builtInMap(const bool& withPad)
{
    std::vector<std::string> lines = {
        ";   Default Tarnik Control Map",
        "DEVICE:KEYBOARD,0;",
        "KEY:UP,UP;",
        "KEY:DOWN,DOWN;",
        "KEY:LEFT,LEFT;",
        "KEY:RIGHT,RIGHT;",
        "KEY:A,LEFT_CTRL;",
        "KEY:B,LEFT_ALT;",
        "KEY:X,SPACE;",
        "KEY:Y,LEFT_SHIFT;",
        "KEY:L,TAB;",
        "KEY:R,BACKSPACE;",
        "KEY:START,RETURN;",
        "KEY:SELECT,ESCAPE;",
        "DEVICE_END:;",
    };
    if (withPad)
        lines.insert(lines.end(), {
                                      "DEVICE:JOYSTICK,0;",
                                      "BUTTON:A,0;",
                                      "BUTTON:B,1;",
                                      "BUTTON:X,2;",
                                      "BUTTON:Y,3;",
                                      "BUTTON:SELECT,4;",
                                      "BUTTON:START,6;",
                                      "BUTTON:L,9;",
                                      "BUTTON:R,10;",
                                      "BUTTON:UP,11;",
                                      "BUTTON:DOWN,12;",
                                      "BUTTON:LEFT,13;",
                                      "BUTTON:RIGHT,14;",
                                      "HAT:UP,UP;",
                                      "HAT:DOWN,DOWN;",
                                      "HAT:LEFT,LEFT;",
                                      "HAT:RIGHT,RIGHT;",
                                      "DIGITAL_AXIS:LEFT,0,-1;",
                                      "DIGITAL_AXIS:RIGHT,0,1;",
                                      "DIGITAL_AXIS:UP,1,-1;",
                                      "DIGITAL_AXIS:DOWN,1,1;",
                                      "DEVICE_END:;",
                                  });
    lines.push_back("END:;");
    return lines;
}

// The n-th text argument of a command; "NULL" when it has none.
std::string textArgument(const Command& command, const std::size_t& n)
{
    std::size_t seen = 0;
    for (const Variable& argument : command.params)
        if (argument.hasString && seen++ == n)
            return argument.stringValue;
    return "NULL";
}

// The n-th numeric argument of a command; 0 when it has none.
float numberArgument(const Command& command, const std::size_t& n)
{
    std::size_t seen = 0;
    for (const Variable& argument : command.params)
        if (argument.hasFloat && seen++ == n)
            return argument.floatValue;
    return 0.0f;
}

// Numbers from a map are truncated toward zero and clamped to the range
// of the field they go into; NaN reads as 0.
int toInt(const float& value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<float>(INT_MIN))
        return INT_MIN;
    if (value >= static_cast<float>(INT_MAX)) // 2^31 as a float
        return INT_MAX;
    return static_cast<int>(value);
}

unsigned char toUnsignedChar(const float& value)
{
    if (std::isnan(value) || value <= 0.0f)
        return 0;
    if (value >= static_cast<float>(UCHAR_MAX))
        return UCHAR_MAX;
    return static_cast<unsigned char>(value);
}

// A mouse button (0 to 2) or axis (0 or 1) of a map, truncated; any number
// outside the range, which must never match, gives UCHAR_MAX, a number
// that names no button and no axis.
unsigned char mouseNumber(const float& value, const int& last)
{
    if (!(value > -1.0f && value < static_cast<float>(last + 1)))
        return UCHAR_MAX;
    return static_cast<unsigned char>(value);
}

std::unique_ptr<KeyMap> keyboardBinding(const Command& command, const unsigned char& device)
{
    if (command.type != KW_KEY)
        return nullptr;
    auto binding = std::make_unique<KeyMapKey>();
    binding->setKey(textArgument(command, 1));
    binding->setSJMap(textArgument(command, 0));
    binding->deviceID = device;
    return binding;
}

std::unique_ptr<KeyMap> mouseBinding(const Command& command, const unsigned char& device)
{
    const std::string target = textArgument(command, 0);
    const float number = numberArgument(command, 0);
    if (command.type == KW_BUTTON)
        return std::make_unique<KeyMapMouseButton>(mouseNumber(number, 2), target, device);
    if (command.type == KW_AXIS)
        return std::make_unique<KeyMapMouseAxis>(mouseNumber(number, 1), target, device);
    return nullptr;
}

std::unique_ptr<KeyMap> joystickBinding(const Command& command, const unsigned char& device)
{
    const std::string target = textArgument(command, 0);
    const int number = toInt(numberArgument(command, 0));
    switch (command.type)
    {
    case KW_BUTTON: return std::make_unique<KeyMapJoyButton>(number, target, device);
    case KW_AXIS: return std::make_unique<KeyMapJoyAxis>(number, target, device);
    case KW_DIGITAL_AXIS:
        return std::make_unique<KeyMapDigitalJoyAxis>(target, number, toInt(numberArgument(command, 1)), device);
    case KW_HAT: return std::make_unique<KeyMapHat>(textArgument(command, 1), target, device);
    default: return nullptr;
    }
}

// The binding a command makes in a section of the device; none when the
// command binds nothing there.
std::unique_ptr<KeyMap> makeBinding(const std::string& device, const Command& command, const unsigned char& number)
{
    if (device == "KEYBOARD")
        return keyboardBinding(command, number);
    if (device == "MOUSE")
        return mouseBinding(command, number);
    return joystickBinding(command, number);
}

// SDL 1.2 events number joystick buttons and axes from 0 to 255.
bool isEventIndex(const int& index)
{
    return index >= 0 && index <= UCHAR_MAX;
}

// Whether any input can change a control through the binding: the kind of
// input must be able to change what the pad keeps for its target, and a
// joystick binding needs an open joystick.
bool canFire(const KeyMap& binding, const bool& joystickOpen)
{
    const SimpleJoy::Keeps kept = SimpleJoy::keeps(binding.target);
    const bool button = kept == SimpleJoy::KEEPS_STATUS;
    const bool axis = kept == SimpleJoy::KEEPS_VALUE || kept == SimpleJoy::KEEPS_POSITION;
    switch (binding.type)
    {
    case KEY_MAP_KEY: return button && static_cast<const KeyMapKey&>(binding).key != 0;
    case KEY_MAP_MOUSE_BUTTON: return button && static_cast<const KeyMapMouseButton&>(binding).button != 0;
    case KEY_MAP_MOUSE_AXIS: return axis && static_cast<const KeyMapMouseAxis&>(binding).axis <= 1;
    case KEY_MAP_JOY_BUTTON:
        return joystickOpen && button && isEventIndex(static_cast<const KeyMapJoyButton&>(binding).button);
    case KEY_MAP_DIGITAL_JOY_AXIS:
    {
        const auto& digital = static_cast<const KeyMapDigitalJoyAxis&>(binding);
        const bool reachable = digital.isPressedBy(SHRT_MIN) || digital.isPressedBy(0) || digital.isPressedBy(SHRT_MAX);
        return joystickOpen && button && isEventIndex(digital.axis) && reachable;
    }
    case KEY_MAP_JOY_AXIS:
        return joystickOpen && axis && isEventIndex(static_cast<const KeyMapJoyAxis&>(binding).axis);
    case KEY_MAP_HAT: return joystickOpen && button && static_cast<const KeyMapHat&>(binding).direction != 0;
    default: return false;
    }
}
} // namespace

KeyMapper::KeyMapper() : maps(), parser(std::make_unique<Parser>()), joystickOpen(false), problem(), buildFault()
{
    defaultMap();
}

KeyMapper::~KeyMapper()
{
    clearMaps();
}

void KeyMapper::clearMaps()
{
    while (!maps.empty())
    {
        delete maps.back();
        maps.pop_back();
    }
}

// Both files are read as the player's files are: a FIFO, a device or a
// file larger than any map is not read.
int KeyMapper::loadControlMap(const std::string& fileName)
{
    const std::string configName =
        parser->getParentDirectory(fileName) + parser->getExtension(fileName) + ".prs";
    std::string text;
    std::string why;
    if (PlayerFiles::read(configName, LARGEST_FILE, text, why) != TARNIK_OK ||
        parser->loadParserConfig(TextDoc::linesOf(text)) != TARNIK_OK || !hasControlMapKeyWords())
        defaultConfig();
    if (PlayerFiles::read(fileName, LARGEST_FILE, text, why) != TARNIK_OK)
    {
        parser->commands.clear();
        return buildLoaded(TARNIK_FILE_NOT_FOUND, why);
    }
    return buildLoaded(parser->loadCommandList(TextDoc::linesOf(text)));
}

// Lines in memory are the program's own: a bad one only ends the map.
int KeyMapper::loadControlMap(std::vector<std::string> lines)
{
    if (!hasControlMapKeyWords())
        defaultConfig();
    parser->loadCommandList(std::move(lines));
    return buildLoaded(TARNIK_OK);
}

void KeyMapper::defaultMap()
{
    parser->commands.clear();
    queueDefaultMap();
    build(1);
}

void KeyMapper::defaultConfig()
{
    parser->loadParserConfig(builtInConfig());
}

int KeyMapper::saveParserConfig(const std::string& fileName)
{
    return parser->saveParserConfig(fileName);
}

int KeyMapper::saveCommandList(const std::string& fileName)
{
    return parser->saveCommandList(fileName);
}

// The building steps know commands by their ids, so only a configuration
// that declares exactly the built-in keywords in their order is usable.
bool KeyMapper::hasControlMapKeyWords() const
{
    const std::vector<KeyWord>& keyWords = parser->keyWords;
    if (keyWords.size() != sizeof(KEYWORD_NAMES) / sizeof(KEYWORD_NAMES[0]))
        return false;
    for (std::size_t id = 0; id < keyWords.size(); ++id)
        if (keyWords[id].name != KEYWORD_NAMES[id])
            return false;
    return true;
}

bool KeyMapper::hasLiveBinding() const
{
    for (const KeyMap* binding : maps)
        if (canFire(*binding, joystickOpen))
            return true;
    return false;
}

// Appended behind whatever is queued, with the built-in configuration.
void KeyMapper::queueDefaultMap()
{
    defaultConfig();
    parser->loadCommandList(builtInMap(joystickOpen));
}

// Makes the map in use out of the control map whose text the parser read
// with the result `loaded`: the map as read when it builds and binds
// something that can fire, else the default map. A map that cannot be
// read, or that stops at a bad line, gets the default map's commands
// behind whatever was read before that line, built as one stream; those
// lines are kept when they bind something that can fire and the default
// map was built whole behind them.
int KeyMapper::buildLoaded(const int& loaded, const std::string& unreadable)
{
    Fault fault;
    bool linesBeforeKept = false;
    int result = TARNIK_OK;
    if (loaded == TARNIK_OK)
    {
        result = build(1);
        fault = buildFault;
        if (result == TARNIK_OK && !hasLiveBinding())
            fault.kind = Fault::NOTHING_FIRES;
    }
    else
    {
        fault.kind = loaded == TARNIK_PARSE_ERROR ? Fault::BAD_LINE : Fault::UNREADABLE;
        fault.line = parser->errorLine;
        fault.why = unreadable;
        linesBeforeKept = buildLinesBeforeWithDefaultMap();
    }
    if (fault.kind != Fault::NONE && !linesBeforeKept)
        defaultMap();
    problem = describe(fault, linesBeforeKept);
    return result;
}

// The queued commands (the lines before a bad one) followed by the default
// map's, as if its text came next: true when the lines before made a
// binding that can fire and the default map was built whole behind them.
// It is not when a mouse or joystick section left open swallows the
// default map's keys, or when lines outside any section end the maps
// before the default map's.
bool KeyMapper::buildLinesBeforeWithDefaultMap()
{
    const std::deque<Command> linesBefore = parser->commands;
    build(1);
    const bool bindsSomething = hasLiveBinding();
    parser->commands = linesBefore;
    queueDefaultMap();
    clearMaps();
    const bool defaultMapWhole = buildMaps(2) == TARNIK_OK && parser->commands.empty();
    parser->commands.clear();
    return bindsSomething && defaultMapWhole;
}

// The one place that words a problem with a control map, with what is used
// instead.
std::string KeyMapper::describe(const Fault& fault, const bool& linesBeforeKept)
{
    std::string reason;
    switch (fault.kind)
    {
    case Fault::NONE: return "";
    case Fault::UNREADABLE: reason = "cannot be read (" + fault.why + ")"; break;
    case Fault::BAD_LINE: reason = "line " + std::to_string(fault.line) + " is not understood"; break;
    case Fault::SECTION_OPEN: reason = "leaves a " + fault.device + " section open"; break;
    case Fault::SECTION_ENDS_BADLY:
        reason = "ends a " + fault.device + " section with a line that binds nothing there";
        break;
    case Fault::UNSUPPORTED_DEVICE: reason = "names the unsupported device " + fault.device; break;
    case Fault::NOTHING_FIRES: reason = "binds nothing that can fire"; break;
    }
    return reason + (linesBeforeKept ? "; the lines before it are used, with the default keys"
                                     : "; the default keys are kept");
}

// Replaces the bindings with those the queued commands make, read as that
// many maps one after another, each up to its END. Whatever is left in the
// queue is dropped.
int KeyMapper::build(const int& mapCount)
{
    buildFault = Fault();
    clearMaps();
    const int result = buildMaps(mapCount);
    parser->commands.clear();
    return result;
}

// Adds the bindings of that many maps from the queue, leaving what follows.
int KeyMapper::buildMaps(const int& mapCount)
{
    int result = TARNIK_OK;
    for (int map = 0; map < mapCount && result == TARNIK_OK; ++map)
        result = buildSections();
    return result;
}

int KeyMapper::buildSections()
{
    for (;;)
    {
        const Command command = parser->getNextCommand();
        if (command.type != KW_DEVICE)
            return TARNIK_OK;
        if (command.params.empty())
            continue;
        const std::string device = textArgument(command, 0);
        const unsigned char number = toUnsignedChar(numberArgument(command, 0));
        if (device == "KEYBOARD" || device == "MOUSE" || device == "JOYSTICK")
        {
            const int result = readSection(device, number);
            if (result != TARNIK_OK)
                return result;
        }
        else if (device == "WII_REMOTE" || device == "WII_CLASSIC" || device == "WII_GUITAR")
        {
            buildFault.kind = Fault::UNSUPPORTED_DEVICE;
            buildFault.device = device;
            return TARNIK_FUNCTION_IS_STUB;
        }
    }
}

// 0 when the last command before DEVICE_END made a binding (or the
// section is empty), else -1; a section still open when the commands run
// out also gives -1.
int KeyMapper::readSection(const std::string& device, const unsigned char& number)
{
    int result = TARNIK_OK;
    for (;;)
    {
        const Command command = parser->getNextCommand();
        if (command.type == Command::NONE || (command.type == KW_DEVICE_END && result != TARNIK_OK))
        {
            buildFault.kind = command.type == Command::NONE ? Fault::SECTION_OPEN : Fault::SECTION_ENDS_BADLY;
            buildFault.device = device;
            return TARNIK_ERROR;
        }
        if (command.type == KW_DEVICE_END)
            return TARNIK_OK;
        std::unique_ptr<KeyMap> binding = makeBinding(device, command, number);
        result = binding ? TARNIK_OK : TARNIK_ERROR;
        if (binding)
            addBinding(std::move(binding));
    }
}

void KeyMapper::addBinding(std::unique_ptr<KeyMap> binding)
{
    maps.push_back(binding.get());
    binding.release();
}

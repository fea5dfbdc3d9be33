#include "engine/input/KeyMapper.h"

#include "engine/core/ErrorHandler.h"
#include "engine/input/KeyMapDigitalJoyAxis.h"
#include "engine/input/KeyMapHat.h"
#include "engine/input/KeyMapJoyAxis.h"
#include "engine/input/KeyMapJoyButton.h"
#include "engine/input/KeyMapKey.h"
#include "engine/input/KeyMapMouseAxis.h"
#include "engine/input/KeyMapMouseButton.h"
#include "engine/script/Parser.h"

#include <climits>
#include <cmath>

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

std::vector<std::string> builtInMap()
{
    return {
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
        "END:;",
    };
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
    const unsigned char number = toUnsignedChar(numberArgument(command, 0));
    if (command.type == KW_BUTTON)
        return std::make_unique<KeyMapMouseButton>(number, target, device);
    if (command.type == KW_AXIS)
        return std::make_unique<KeyMapMouseAxis>(number, target, device);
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

bool keepsState(const int& control)
{
    switch (control)
    {
    case SJ_UPLEFT:
    case SJ_UPRIGHT:
    case SJ_DOWNLEFT:
    case SJ_DOWNRIGHT:
    case SJ_VOLUP:
    case SJ_VOLDOWN:
    case SJ_CLICK:
    case SJ_LID:
    case SJ_MOUSE_CENTRE: return false;
    default: return control >= 0 && control < SJ_NONE;
    }
}

// Whether any input can change a control through the binding.
bool isLive(const KeyMap& binding)
{
    if (!keepsState(binding.target))
        return false;
    switch (binding.type)
    {
    case KEY_MAP_KEY: return static_cast<const KeyMapKey&>(binding).key != 0;
    case KEY_MAP_MOUSE_BUTTON: return static_cast<const KeyMapMouseButton&>(binding).button != 0;
    case KEY_MAP_HAT: return static_cast<const KeyMapHat&>(binding).direction != 0;
    case KEY_MAP_BASE: return false;
    default: return true;
    }
}
} // namespace

KeyMapper::KeyMapper() : maps(), parser(std::make_unique<Parser>()) {}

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

int KeyMapper::loadControlMap(const std::string& fileName)
{
    const std::string configName =
        parser->getParentDirectory(fileName) + parser->getExtension(fileName) + ".prs";
    if (parser->loadParserConfig(configName) != TARNIK_OK || !hasControlMapKeyWords())
        defaultConfig();
    // Commands read before a bad line stay queued ahead of the default
    // map's and are built with them.
    if (parser->loadCommandList(fileName) != TARNIK_OK)
        defaultMap();
    return buildUsableMap();
}

int KeyMapper::loadControlMap(std::vector<std::string> lines)
{
    if (!hasControlMapKeyWords())
        defaultConfig();
    parser->loadCommandList(std::move(lines));
    return buildUsableMap();
}

void KeyMapper::defaultMap()
{
    clearMaps();
    defaultConfig();
    parser->loadCommandList(builtInMap());
    const int result = buildSections();
    const bool stoppedEarly = !parser->commands.empty();
    parser->commands.clear();
    if (result == TARNIK_OK && !stoppedEarly)
        return;
    // Commands left by a map that failed to parse opened a section that
    // swallowed the default map's, or ended the build before them: the
    // default map is then built on its own, so the pad stays playable.
    clearMaps();
    parser->loadCommandList(builtInMap());
    build();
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
        if (isLive(*binding))
            return true;
    return false;
}

// A map that builds but leaves no input able to change a control (an
// empty file, only comments, an unknown device) would leave the game
// unplayable: it is treated like a map that cannot be read.
int KeyMapper::buildUsableMap()
{
    const int result = build();
    if (result == TARNIK_OK && !hasLiveBinding())
        defaultMap();
    return result;
}

// Whatever the build leaves unread is dropped: each build consumes the queue.
int KeyMapper::build()
{
    const int result = buildSections();
    parser->commands.clear();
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
            return TARNIK_FUNCTION_IS_STUB;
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
        if (command.type == Command::NONE)
            return TARNIK_ERROR;
        if (command.type == KW_DEVICE_END)
            return result;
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

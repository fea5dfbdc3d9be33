#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class KeyMap;
class Parser;

// Builds and owns the list of bindings that the game pad applies to
// events. A control map is a command list in the script language:
//
//   DEVICE:KEYBOARD,0;   opens a section (KEYBOARD, MOUSE or JOYSTICK)
//   KEY:A,z;             binds a key (KEY), a button (BUTTON), an axis
//                        (AXIS, DIGITAL_AXIS) or a hat (HAT) to a control
//   DEVICE_END:;         closes the section
//   END:;                ends the map
class KeyMapper
{
public:
    // A control map, or its keyword configuration, larger than this is not
    // read: a map of every key and button is a few kilobytes.
    static constexpr std::size_t LARGEST_FILE = 64 * 1024;

    // Starts with the default map, keys only; see defaultMap.
    KeyMapper();
    ~KeyMapper();
    KeyMapper(const KeyMapper&) = delete;
    KeyMapper& operator=(const KeyMapper&) = delete;

    // Reads the control map with the keyword configuration beside it (for
    // maps/pad.ctl that is maps/ctl.prs, else the built-in one) and makes
    // it the map in use. On return the map in use is whole, and `problem`
    // says which it is when it is not the file's map as written:
    // - the file's map as written: 0, no problem;
    // - when a line is not understood: the lines before it, when they bind
    //   something that can fire, followed by the default map (0);
    // - else the default map alone: 0 when the file cannot be read (missing,
    //   not a regular file, larger than LARGEST_FILE), stops
    //   at a bad line or binds nothing that can fire; -1 when a section
    //   ends badly or is never closed; 10 for an unsupported device.
    // It is the one way a map file is loaded.
    int loadControlMap(const std::string& fileName);
    // The same for a map already in memory, read with the configuration
    // the parser has (the built-in one unless a usable one was loaded); a
    // bad line ends the map there.
    int loadControlMap(std::vector<std::string> lines);
    // Replaces the bindings with the built-in map: the default keys, and a
    // pad in the standard controller layout when a joystick is open.
    void defaultMap();
    // Installs the built-in keyword configuration of control maps.
    void defaultConfig();
    int saveParserConfig(const std::string& fileName);
    int saveCommandList(const std::string& fileName);
    // Deletes every binding, the last first.
    void clearMaps();

    std::vector<KeyMap*> maps;     // owned
    std::unique_ptr<Parser> parser; // owned
    // Set by the pad when it has a joystick open: joystick bindings can
    // fire only then, and the default map binds the joystick too.
    bool joystickOpen;
    // Why the last control map loaded could not be used as written and
    // what is used instead, e.g. "cannot be read; the default keys are
    // kept"; empty when it could.
    std::string problem;

private:
    // Why a control map cannot be used as written.
    struct Fault
    {
        enum Kind
        {
            NONE,
            UNREADABLE,
            BAD_LINE,
            SECTION_OPEN,
            SECTION_ENDS_BADLY,
            UNSUPPORTED_DEVICE,
            NOTHING_FIRES
        };
        Kind kind = NONE;
        std::string device; // the section's, or the unsupported one
        int line = 0;       // the line not understood
        std::string why;    // why the file cannot be read
    };

    static std::string describe(const Fault& fault, const bool& linesBeforeKept);
    bool hasControlMapKeyWords() const;
    bool hasLiveBinding() const;
    void queueDefaultMap();
    int buildLoaded(const int& loaded, const std::string& unreadable = std::string());
    bool buildLinesBeforeWithDefaultMap();
    int build(const int& mapCount);
    int buildMaps(const int& mapCount);
    int buildSections();
    int readSection(const std::string& device, const unsigned char& number);
    void addBinding(std::unique_ptr<KeyMap> binding);

    // What stopped the last build, if anything.
    Fault buildFault;
};

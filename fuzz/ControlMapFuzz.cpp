// Feeds arbitrary bytes to the script parser and the control-map builder:
// as the lines of a map in memory, as a map file, and as a keyword
// configuration, both on its own and beside a map file. Any crash,
// sanitizer report or broken promise of the builder is a finding.

#include "engine/input/KeyMap.h"
#include "engine/input/KeyMapper.h"
#include "engine/script/Parser.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using FuzzSupport::require;

namespace
{
std::string folder;

std::string writeFile(const std::string& name, const std::string& bytes)
{
    return FuzzSupport::writeFile(folder, name, bytes);
}

std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= bytes.size())
    {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
        {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// What the engine relies on after loadControlMap: a known result, an empty
// queue, and a whole map in use: the default map alone whenever the map
// was not used, and a problem that says so.
void checkMapper(KeyMapper& mapper, const int& result)
{
    require(result == 0 || result == -1 || result == 10, "result is 0, -1 or 10");
    require(mapper.parser->commands.empty(), "the build consumes the queue");
    require(!mapper.maps.empty(), "the map in use binds something");
    require(result == 0 || !mapper.problem.empty(), "a map that is not used says why");
    const bool defaultsAlone = mapper.problem.find("the default keys are kept") != std::string::npos;
    require(result == 0 || defaultsAlone, "a map that is not used leaves the default map");
    require(!defaultsAlone || mapper.maps.size() == 12, "the default map alone, whole");
    for (const KeyMap* binding : mapper.maps)
        require(binding->target >= 0 && binding->target <= SJ_NONE, "targets are control codes");
    mapper.defaultMap();
    require(mapper.maps.size() == 12, "the default map has its twelve keys");
}

void mapFromLines(const std::string& bytes)
{
    KeyMapper mapper;
    checkMapper(mapper, mapper.loadControlMap(splitLines(bytes)));
}

void mapFromFile(const std::string& bytes)
{
    KeyMapper mapper;
    checkMapper(mapper, mapper.loadControlMap(writeFile("fuzz.ctl", bytes)));
}

void configBesideAMap(const std::string& bytes)
{
    writeFile("ctl.prs", bytes);
    KeyMapper mapper;
    checkMapper(mapper, mapper.loadControlMap(folder + "/pad.ctl"));
    std::filesystem::remove(folder + "/ctl.prs");
}

// The bytes as a configuration and then as commands under it, saved and
// read back.
void parserOnItsOwn(const std::string& bytes)
{
    Parser parser;
    const std::vector<std::string> lines = splitLines(bytes);
    parser.loadParserConfig(lines);
    parser.loadCommandList(lines);
    const std::size_t queued = parser.commands.size();
    if (parser.saveParserConfig(folder + "/saved.prs") != 0 || parser.saveCommandList(folder + "/saved.txt") != 0)
        return;
    require(parser.commands.size() == queued, "saving leaves the queue");
    Parser reloaded;
    reloaded.loadParserConfig(folder + "/saved.prs");
    reloaded.loadCommandList(folder + "/saved.txt");
    parser.getExtension(bytes);
    parser.getParentDirectory(bytes);
    while (parser.getNextCommand().type != -1)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = FuzzSupport::makeScratchFolder("controlmap-fuzz");
    writeFile("pad.ctl", "DEVICE:KEYBOARD,0;\nKEY:A,z;\nDEVICE_END:;\nDEVICE:JOYSTICK,0;\nHAT:UP,UP;\n"
                         "DIGITAL_AXIS:LEFT,0,-1;\nDEVICE_END:;\nEND:;\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    mapFromLines(bytes);
    mapFromFile(bytes);
    configBesideAMap(bytes);
    parserOnItsOwn(bytes);
    return 0;
}

#include "engine/util/SettingsFile.h"

#include "engine/core/ErrorHandler.h"
#include "engine/util/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace SettingsFile
{
namespace
{
// A settings file is a few lines; anything this long is something else.
const std::uintmax_t LONGEST_FILE = 64 * 1024;

std::string trimmed(const std::string& text)
{
    const char* const blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool isComment(const std::string& line)
{
    return !line.empty() && (line[0] == '#' || line[0] == ';');
}
} // namespace

Values parse(const std::string& text)
{
    Values values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        line = trimmed(line);
        const std::size_t equals = line.find('=');
        if (isComment(line) || equals == std::string::npos)
            continue;
        const std::string name = trimmed(line.substr(0, equals));
        if (!name.empty())
            values.emplace_back(name, trimmed(line.substr(equals + 1)));
    }
    return values;
}

std::string format(const Values& values)
{
    std::string text;
    for (const auto& [name, value] : values)
        text += name + "=" + value + "\n";
    return text;
}

const std::string* find(const Values& values, const std::string& name)
{
    for (auto value = values.rbegin(); value != values.rend(); ++value)
        if (value->first == name)
            return &value->second;
    return nullptr;
}

int read(const std::string& path, Values& values, std::string& why)
{
    why.clear();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return TARNIK_FILE_NOT_FOUND;
    if (fs::is_directory(status))
    {
        why = "it is a folder";
        return TARNIK_ERROR;
    }
    if (fs::is_regular_file(status) && fs::file_size(path, error) > LONGEST_FILE)
    {
        why = "it is far too long";
        return TARNIK_ERROR;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        why = std::strerror(errno);
        return TARNIK_ERROR;
    }
    std::string text;
    char chunk[4096];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
    {
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
        if (text.size() > LONGEST_FILE)
        {
            why = "it is far too long";
            return TARNIK_ERROR;
        }
    }
    if (file.bad())
    {
        why = "it cannot be read";
        return TARNIK_ERROR;
    }
    values = parse(text);
    return TARNIK_OK;
}

int write(const std::string& path, const Values& values, std::string& why)
{
    return AtomicFile::write(path, format(values), why);
}
} // namespace SettingsFile

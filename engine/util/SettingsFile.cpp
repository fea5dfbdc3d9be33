/*
 * Parses and rewrites settings text line by line. linesOf splits the text, nameOf decides whether
 * a line sets a name, parse collects trimmed pairs, and rewrite edits a name's last line in place
 * through withValue. Both paths share nameOf, so a name parse reads from a line is the name
 * rewrite matches on that line.
 */
#include "engine/util/SettingsFile.h"

#include <cstddef>
#include <sstream>

namespace SettingsFile
{
namespace
{
const char* const BLANKS = " \t\r";

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

bool isComment(const std::string& line)
{
    return !line.empty() && (line[0] == '#' || line[0] == ';');
}

// The name a line sets, "" for a line that sets none.
std::string nameOf(const std::string& line)
{
    const std::string text = trimmed(line);
    const std::size_t equals = text.find('=');
    // The comment test runs on the trimmed text, so an indented '#' still marks a comment; "=5"
    // yields an empty name and is skipped.
    if (isComment(text) || equals == std::string::npos)
        return std::string();
    return trimmed(text.substr(0, equals));
}

// The file's lines without their '\n'; a last line without one is a line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops each '\n' but keeps a '\r', which trimmed removes later. A text ending in '\n'
    // gives no empty last line.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The line with its value replaced; the spaces before the value and the
// line's end ("\r" of a Windows file) stay.
std::string withValue(const std::string& line, const std::string& value)
{
    const std::size_t equals = line.find('=');
    std::size_t start = line.find_first_not_of(" \t", equals + 1);
    if (start == std::string::npos)
        start = line.size();
    const bool windowsEnd = !line.empty() && line.back() == '\r';
    // E.g. "music = 7\r" with "3" becomes "music = 3\r"; anything after the value on the old line
    // is dropped.
    return line.substr(0, start) + value + (windowsEnd ? "\r" : "");
}
} // namespace

Values parse(const std::string& text)
{
    Values values;
    for (const std::string& line : linesOf(text))
    {
        const std::string name = nameOf(line);
        if (!name.empty())
            values.emplace_back(name, trimmed(line.substr(line.find('=') + 1)));
    }
    return values;
}

const std::string* find(const Values& values, const std::string& name)
{
    for (auto value = values.rbegin(); value != values.rend(); ++value)
        if (value->first == name)
            return &value->second;
    return nullptr;
}

std::string rewrite(const std::string& text, const Values& values)
{
    std::vector<std::string> lines = linesOf(text);
    // The first line alone decides the line ends of added lines.
    const bool windowsEnds = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r';
    std::vector<std::string> added;
    for (const auto& [name, value] : values)
    {
        bool found = false;
        // Searches from the last line upward and stops at the first match, so only the line that
        // find would use is changed.
        for (std::size_t index = lines.size(); index-- > 0 && !found;)
        {
            found = nameOf(lines[index]) == name;
            if (found)
                lines[index] = withValue(lines[index], value);
        }
        if (!found)
            added.push_back(name + "=" + value + (windowsEnds ? "\r" : ""));
    }
    lines.insert(lines.end(), added.begin(), added.end());
    std::string rewritten;
    for (const std::string& line : lines)
        rewritten += line + "\n";
    return rewritten;
}
} // namespace SettingsFile

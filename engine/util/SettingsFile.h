#pragma once

#include <string>
#include <utility>
#include <vector>

// A file of settings in plain text, one "name=value" a line, e.g.
//
//   # the player's own note
//   music=7
//   fullscreen=1
//
// Spaces around a name or a value do not count, nor does the end of a
// line in either convention. Lines without "=", with nothing before it,
// or starting with '#' or ';' are passed over. Which names mean something,
// and which values are good, is the caller's business.
namespace SettingsFile
{
// Names and values in the order of their lines.
using Values = std::vector<std::pair<std::string, std::string>>;

Values parse(const std::string& text);
// The value of the name's last line; null when no line names it.
const std::string* find(const Values& values, const std::string& name);

// The file's text with the values put in, keeping what the player wrote:
// the line that counts for a name (its last) takes the new value in place,
// and every other line (comments, blank lines, names the caller does not
// know, earlier lines of a name) stays as it was, in its order. A name no
// line has is added at the end, with the file's line ends.
std::string rewrite(const std::string& text, const Values& values);
} // namespace SettingsFile

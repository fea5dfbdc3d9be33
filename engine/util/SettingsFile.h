#pragma once

#include <string>
#include <utility>
#include <vector>

// A file of settings in plain text, one "name=value" a line, e.g.
//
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
// One line a value, in order, each ending in a newline.
std::string format(const Values& values);
// The value of the name's last line; null when no line names it.
const std::string* find(const Values& values, const std::string& name);

// TARNIK_OK; TARNIK_FILE_NOT_FOUND when there is nothing at the path;
// TARNIK_ERROR when what is there cannot be read as a file (a folder, no
// permission, far too long), `why` saying so. `values` is replaced only on
// TARNIK_OK.
int read(const std::string& path, Values& values, std::string& why);
// Writes the file whole or not at all (AtomicFile): TARNIK_OK, or
// TARNIK_UNABLE_TO_SAVE with `why`, the old file left as it was.
int write(const std::string& path, const Values& values, std::string& why);
} // namespace SettingsFile

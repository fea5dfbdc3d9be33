#pragma once

#include <string>

// Writing a file whole or not at all: the text goes to a new file beside
// it, which then takes the file's name in one step. A reader sees the old
// file or the new one, never half of one, and a failed write (a full disk,
// a folder in the file's place) leaves the old file as it was.
namespace AtomicFile
{
// TARNIK_OK, or TARNIK_UNABLE_TO_SAVE with `why` saying what failed (the
// system's words, e.g. "No space left on device"); the temporary file is
// removed then. A new file is readable and writable by its owner alone.
int write(const std::string& path, const std::string& text, std::string& why);
} // namespace AtomicFile

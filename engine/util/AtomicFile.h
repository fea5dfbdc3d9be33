#pragma once

#include <string>

// Files the player keeps (high scores, settings, replays) are replaced
// whole or not at all: a full disk, a crash or a kill during the write
// leave the old file as it was.
namespace AtomicFile
{
// Writes the bytes to a new file beside `path`, readable by the player
// alone, syncs it to the disk and renames it over `path`. TARNIK_OK, or TARNIK_UNABLE_TO_SAVE with the old
// file untouched and no temporary file left behind.
int write(const std::string& path, const std::string& bytes);
// The same, with `why` saying what failed in the system's words (e.g. "No
// space left on device"), for a message to the player; "" on success.
int write(const std::string& path, const std::string& bytes, std::string& why);
} // namespace AtomicFile

#pragma once

#include <cstddef>
#include <string>

// The one owner of the files the player keeps (settings, controls, the
// high-score table, replays): every one of them is read, written and
// reported on through here.
//
// - Folders are made readable by the player alone (0700).
// - A file is replaced whole or not at all: the bytes go to a new file
//   beside it (0600), which is synced, renamed over the old one, and the
//   folder synced, so the new file survives a power cut once this returns,
//   and a full disk, a crash or a kill during the write leave the old one.
// - A file is read only when it is a regular file no larger than its
//   reader's limit: a FIFO, a device or a folder in its place is refused
//   without opening it for long, so nothing blocks or reads forever.
// - A failure is said in one line on standard error with the system's
//   reason, "<name>: <what> <path> cannot be written (<reason>); ...", and
//   the same failure of the same file is said once however often it
//   happens; "the old file is kept" only when there is an old file.
namespace PlayerFiles
{
// TARNIK_OK with `bytes` holding the file; TARNIK_FILE_NOT_FOUND when
// nothing is at the path; TARNIK_ERROR when what is there cannot be read as
// a file (a folder, a FIFO, a device, not allowed, larger than `largest`
// bytes), `why` saying so. `bytes` changes only on TARNIK_OK; `why` is
// cleared on TARNIK_OK and says the system's reason for a missing file.
int read(const std::string& path, const std::size_t& largest, std::string& bytes, std::string& why);

// Makes the folder and any missing folder above it, each for the player
// alone; folders that exist keep their permissions. TARNIK_OK once the
// folder exists, else TARNIK_UNABLE_TO_SAVE with `why`.
int makeFolder(const std::string& folder, std::string& why);

// How a write went, for the one who reports it.
struct WriteOutcome
{
    int code = 0;
    // The system's reason, "" when written.
    std::string why;
    // A failed write left an old file at the path as it was.
    bool oldFileKept = false;
};

// Makes the file's folder when it is missing and replaces the file with
// the bytes, whole or not at all (above). Says nothing.
WriteOutcome write(const std::string& path, const std::string& bytes);

// Reads as `read` does; when what is there cannot be read, says so: "<what>
// <path> cannot be read (<why>); <meanwhile>." A missing file is no
// failure and is said by no one.
int load(const std::string& what, const std::string& path, const std::size_t& largest, std::string& bytes,
         const std::string& meanwhile);
// Writes as `write` does; a failure is said: "<what> <path> cannot be
// written (<why>); the old file is kept, and <meanwhile>." An empty path
// is a file the player has no folder for. TARNIK_OK or TARNIK_UNABLE_TO_SAVE.
int save(const std::string& what, const std::string& path, const std::string& bytes, const std::string& meanwhile);

// One line on standard error about a player's file, in the style of all
// of them: "<application>: <what> <path> <problem>." Said once for the
// same file and problem until the file is next written.
void tell(const std::string& what, const std::string& path, const std::string& problem);
} // namespace PlayerFiles

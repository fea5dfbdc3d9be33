#include "engine/core/PlayerFiles.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace PlayerFiles
{
namespace
{
// What was last said of each file, so that a failure that happens again
// (the table is written when a name is entered and again when its screen
// closes) is said once.
std::map<std::string, std::string>& toldOfFile()
{
    static std::map<std::string, std::string> told;
    return told;
}

std::string reason()
{
    return std::strerror(errno);
}

std::string sizeInWords(const std::size_t& bytes)
{
    const std::size_t kib = 1024;
    if (bytes >= kib * kib && bytes % (kib * kib) == 0)
        return std::to_string(bytes / (kib * kib)) + " MiB";
    if (bytes >= kib && bytes % kib == 0)
        return std::to_string(bytes / kib) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// Why something that is not a regular file is not read.
std::string whatItIs(const mode_t& mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device";
    if (S_ISSOCK(mode))
        return "it is a socket";
    return "it is not a file";
}

// Closes the descriptor whatever way the read ends.
class Descriptor
{
public:
    explicit Descriptor(const int& fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // Closes it now; false with errno set when closing failed.
    bool close()
    {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

    int fd;
};

bool readAll(const int& fd, const std::size_t& largest, std::string& bytes, std::string& why)
{
    std::vector<char> chunk(64 * 1024);
    for (;;)
    {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            why = reason();
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
        // The file grew since it was measured.
        if (bytes.size() > largest)
        {
            why = "it is larger than " + sizeInWords(largest);
            return false;
        }
    }
}

bool writeAll(const int& fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0)
        {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool isRegularFile(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The rename is on disk only once the folder's entry is: a power cut
// before would bring the old file back, or none at all. A file system
// that cannot sync folders has nothing more to do.
void syncFolder(const std::string& folder)
{
    const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.fd >= 0)
        ::fsync(directory.fd);
}

std::string folderOf(const std::string& path)
{
    const std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// A name of its own for each write, beside the file so that the rename
// stays on one file system; false with errno set.
bool writeBeside(const std::string& path, const std::string& bytes, std::string& temporary)
{
    std::vector<char> name(path.begin(), path.end());
    const std::string suffix = ".tmp.XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    Descriptor file(::mkstemp(name.data()));
    if (file.fd < 0)
        return false;
    temporary = name.data();
    return writeAll(file.fd, bytes) && ::fsync(file.fd) == 0 && file.close();
}

void sayOnce(const std::string& path, const std::string& line)
{
    std::string& told = toldOfFile()[path];
    if (told == line)
        return;
    told = line;
    std::cerr << line << std::flush;
}
} // namespace

int read(const std::string& path, const std::size_t& largest, std::string& bytes, std::string& why)
{
    struct stat info = {};
    // Looked at before it is opened: opening a FIFO or a device may block
    // or do something to it.
    if (::stat(path.c_str(), &info) != 0)
    {
        why = reason();
        return errno == ENOENT || errno == ENOTDIR ? TARNIK_FILE_NOT_FOUND : TARNIK_ERROR;
    }
    if (!S_ISREG(info.st_mode))
    {
        why = whatItIs(info.st_mode);
        return TARNIK_ERROR;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > largest)
    {
        why = "it is larger than " + sizeInWords(largest);
        return TARNIK_ERROR;
    }
    // Non-blocking, and looked at again once open: something else may have
    // taken the name in between.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0)
    {
        why = reason();
        return errno == ENOENT ? TARNIK_FILE_NOT_FOUND : TARNIK_ERROR;
    }
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        why = whatItIs(info.st_mode);
        return TARNIK_ERROR;
    }
    std::string content;
    if (!readAll(file.fd, largest, content, why))
        return TARNIK_ERROR;
    bytes = std::move(content);
    why.clear();
    return TARNIK_OK;
}

// mkdir gives each new folder its mode at once: there is no moment when
// another user could open it.
int makeFolder(const std::string& folder, std::string& why)
{
    why.clear();
    if (folder.empty())
    {
        why = "no folder is known for it";
        return TARNIK_UNABLE_TO_SAVE;
    }
    fs::path made;
    for (const fs::path& part : fs::path(folder).lexically_normal())
    {
        made /= part;
        if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        {
            why = "its folder " + made.string() + " cannot be made: " + reason();
            return TARNIK_UNABLE_TO_SAVE;
        }
    }
    struct stat info = {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        why = "its folder " + folder + " cannot be made: something else has its name";
        return TARNIK_UNABLE_TO_SAVE;
    }
    return TARNIK_OK;
}

WriteOutcome write(const std::string& path, const std::string& bytes)
{
    WriteOutcome outcome;
    const std::string folder = folderOf(path);
    outcome.code = makeFolder(folder, outcome.why);
    if (outcome.code != TARNIK_OK)
        return outcome;
    std::string temporary;
    if (writeBeside(path, bytes, temporary) && std::rename(temporary.c_str(), path.c_str()) == 0)
    {
        syncFolder(folder);
        return outcome;
    }
    outcome.why = reason();
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    outcome.code = TARNIK_UNABLE_TO_SAVE;
    outcome.oldFileKept = isRegularFile(path);
    return outcome;
}

int load(const std::string& what, const std::string& path, const std::size_t& largest, std::string& bytes,
         const std::string& meanwhile)
{
    std::string why;
    const int code = read(path, largest, bytes, why);
    if (code == TARNIK_ERROR)
        tell(what, path, "cannot be read (" + why + "); " + meanwhile);
    return code;
}

int save(const std::string& what, const std::string& path, const std::string& bytes, const std::string& meanwhile)
{
    WriteOutcome outcome;
    if (path.empty())
    {
        outcome.code = TARNIK_UNABLE_TO_SAVE;
        outcome.why = "there is no folder for it: HOME is not set";
    }
    else
        outcome = write(path, bytes);
    if (outcome.code == TARNIK_OK)
    {
        toldOfFile().erase(path);
        return TARNIK_OK;
    }
    std::string problem = "cannot be written (" + outcome.why + ")";
    if (outcome.oldFileKept)
        problem += "; the old file is kept" + (meanwhile.empty() ? std::string() : ", and " + meanwhile);
    else if (!meanwhile.empty())
        problem += "; " + meanwhile;
    tell(what, path, problem);
    return TARNIK_UNABLE_TO_SAVE;
}

void tell(const std::string& what, const std::string& path, const std::string& problem)
{
    sayOnce(path, Tarnik::getApplicationName() + ": " + what + (path.empty() ? "" : " " + path) + " " + problem +
                      ".\n");
}
} // namespace PlayerFiles

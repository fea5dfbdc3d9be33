#include "engine/util/AtomicFile.h"

#include "engine/core/ErrorHandler.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile
{
namespace
{
std::string systemError()
{
    return std::strerror(errno);
}

bool writeAll(const int& file, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size())
    {
        const ssize_t step = ::write(file, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

int failed(const std::string& temporary, std::string& why)
{
    why = systemError();
    ::unlink(temporary.c_str());
    return TARNIK_UNABLE_TO_SAVE;
}
} // namespace

int write(const std::string& path, const std::string& text, std::string& why)
{
    why.clear();
    std::string temporary = path + ".XXXXXX";
    // mkstemp makes the file for this process alone (mode 0600).
    const int file = ::mkstemp(temporary.data());
    if (file < 0)
    {
        why = systemError();
        return TARNIK_UNABLE_TO_SAVE;
    }
    // The text reaches the disk before the name moves, so that a crash in
    // between leaves the old file rather than an empty new one.
    if (!writeAll(file, text) || ::fsync(file) != 0)
    {
        const int error = errno;
        ::close(file);
        errno = error;
        return failed(temporary, why);
    }
    if (::close(file) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0)
        return failed(temporary, why);
    return TARNIK_OK;
}
} // namespace AtomicFile

#include "engine/util/AtomicFile.h"

#include "engine/core/ErrorHandler.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace AtomicFile
{
namespace
{
bool writeAll(const int& descriptor, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The reason for the first step that failed; later steps keep errno.
void keepReason(std::string& why)
{
    if (why.empty())
        why = std::strerror(errno);
}
} // namespace

int write(const std::string& path, const std::string& bytes)
{
    std::string why;
    return write(path, bytes, why);
}

int write(const std::string& path, const std::string& bytes, std::string& why)
{
    why.clear();
    // A name of its own for each write, in the same folder so the rename
    // stays on one file system.
    std::vector<char> temporary(path.begin(), path.end());
    const std::string suffix = ".tmp.XXXXXX";
    temporary.insert(temporary.end(), suffix.begin(), suffix.end());
    temporary.push_back('\0');
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
    {
        keepReason(why);
        return TARNIK_UNABLE_TO_SAVE;
    }
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    if (!written)
        keepReason(why);
    const bool closed = ::close(descriptor) == 0;
    if (!closed)
        keepReason(why);
    if (written && closed && std::rename(temporary.data(), path.c_str()) == 0)
        return TARNIK_OK;
    keepReason(why);
    ::unlink(temporary.data());
    return TARNIK_UNABLE_TO_SAVE;
}
} // namespace AtomicFile

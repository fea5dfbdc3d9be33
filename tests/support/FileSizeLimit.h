#pragma once

#include <csignal>

#include <sys/resource.h>

// Lowers the largest file this process may write, the way a full disk
// stops a write half-way; SIGXFSZ is ignored so the write fails instead.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(const rlim_t& bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous;
    void (*previousHandler)(int);
};

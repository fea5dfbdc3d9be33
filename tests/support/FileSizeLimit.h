#pragma once

#include <csignal>
#include <iostream>

#include <sys/resource.h>

// Lowers the largest file this process may write, the way a full disk
// stops a write half-way; SIGXFSZ is ignored so the write fails instead.
// The limit holds for every file, the one a test captures standard error
// in too: a line said meanwhile may be cut, and standard error works again
// once the limit goes.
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
        std::cerr.clear();
    }

private:
    rlimit previous;
    void (*previousHandler)(int);
};

// A program's last word on its standard output: everything written there must have arrived.
// Header only, so that every program (park too, which links none of the PC) can use it.
#pragma once
#include <cerrno>
#include <cstdio>
#include <cstring>

// STATUS, or 1 in its place when standard output could not take all that was written to it
// (a full disk, a closed stream), said on standard error.
inline int stdout_status(int status, const char* program) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout)) return status;
    if (error)
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program,
                     std::strerror(error));
    else
        std::fprintf(stderr, "%s: cannot write to standard output\n", program);
    return status == 0 ? 1 : status;
}

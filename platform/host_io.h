// Plain writes on the host that the file layer and the host tools share.
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace host_io {

// Writes all SIZE bytes, going on after an interruption; false with errno set (ENOSPC for
// a write that stored nothing).
inline bool write_all(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The mode a file created by fopen would get: 0666 less the umask.
inline mode_t created_mode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace host_io

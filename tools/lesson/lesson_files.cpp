/*
 * Reads a whole file into memory through one descriptor, whose kind and size fstat judges before a
 * read loop gathers the content, and which is closed on each way out.
 */
#include "tools/lesson/lesson_files.h"

#include "tools/files/replace_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool read_regular(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                  std::string& error) {
    // Without waiting: a FIFO opened for reading would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The reason is taken before close, which may change errno.
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = file_kind(st.st_mode);
        ::close(fd);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        error = "it is larger than " + std::to_string(limit) + " bytes";
        ::close(fd);
        return false;
    }
    bytes.clear();
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal broke off the read before any data came: try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // Counted again, as the file may grow after fstat. With a limit of 10, ten bytes pass and
        // an eleventh is refused before it is stored.
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            error = "it is larger than " + std::to_string(limit) + " bytes";
            ::close(fd);
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return true;
}

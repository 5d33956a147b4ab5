/*
 * Reads a whole file into memory under a size limit, and replaces a file by way of a temporary
 * that is renamed over it. Both functions refuse anything but a regular file, with kind_of giving
 * the reason, and both report failure by a false result and a text in error. Writing runs in a
 * fixed order: find the real target, check it, fill and flush the temporary, rename it, then flush
 * the directory.
 */
#include "tools/lesson/lesson_files.h"

#include "platform/host_io.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string kind_of(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "it is a directory";
    if (S_ISFIFO(st.st_mode)) return "it is a named pipe, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

using host_io::created_mode;
using host_io::write_all;

} // namespace

bool read_regular(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                  std::string& error) {
    // Without waiting: a FIFO opened for reading would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // The open descriptor is examined, not the path, so the file checked is the very one read
    // below.
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = kind_of(st);
        ::close(fd);
        return false;
    }
    // Failures before this point leave the caller's bytes alone; a later one can leave a part of
    // the file in them.
    bytes.clear();
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal may interrupt the read before any data came; that is no failure, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // Checked before the chunk is added, so bytes never grows beyond the limit. A file of
        // exactly limit bytes passes.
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

bool write_replacing(const std::string& path, const std::vector<uint8_t>& bytes,
                     std::string& error) {
    std::string target = path;
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and hide that path is a link, and the
    // rename would then put a plain file in its place.
    bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        // The file the link names is the lesson; the link stays.
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) {
            error = std::string("it is a link to nothing: ") + std::strerror(errno);
            return false;
        }
        target = resolved;
        // Until now st described the link; the checks and the permissions below need those of the
        // file it names.
        exists = ::stat(target.c_str(), &st) == 0;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        error = kind_of(st);
        return false;
    }
    // A rename asks for write permission on the directory, not on the file, so without this test a
    // read-only file would be replaced.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        error = "it is read-only";
        return false;
    }

    const size_t slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary lies in the target's own directory because rename cannot cross file systems.
    // For "a/b.txt" the pattern is "a/.b.txt.XXXXXX", and mkostemp writes the chosen name back
    // into tmp.
    std::string tmp = (slash == std::string::npos ? "" : dir) + "." + name + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot make a file beside it: ") + std::strerror(errno);
        return false;
    }
    // mkostemp creates the file for its owner alone, so the mode is set here. The fsync comes
    // before the rename, so that the new name does not reach the disk ahead of its contents.
    bool ok = ::fchmod(fd, exists ? (st.st_mode & 07777) : created_mode()) == 0 &&
              write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // errno is kept at once, as close and unlink may overwrite it before the message is made.
    int failed = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failed = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        failed = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        error = std::strerror(failed);
        return false;
    }
    // Flushing the directory makes the rename itself last through a crash. The file is already
    // replaced by then, so a failure here does not change the result.
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

#include "tools/files/replace_file.h"

#include "platform/host_io.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string file_kind(unsigned mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "it is a directory";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISLNK(mode)) return "it is a link";
    return "it is not a regular file";
}

bool replace_file(const std::string& path, std::string_view bytes, bool replace_read_only,
                  std::string& error) {
    std::string target = path;
    struct stat st {};
    bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        // One's own link names the file meant; another user's may have been planted to
        // make this user write over a file of theirs.
        if (st.st_uid != ::geteuid()) {
            error = "it is a link of another user, not followed";
            return false;
        }
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) {
            error = std::string("it is a link to nothing: ") + std::strerror(errno);
            return false;
        }
        target = resolved;
        exists = ::lstat(target.c_str(), &st) == 0;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        error = file_kind(st.st_mode);
        return false;
    }
    // Root may write anything: a file without any write permission is read-only to it too.
    if (exists && !replace_read_only &&
        ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        error = "it is read-only";
        return false;
    }

    const size_t slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string tmp = (slash == std::string::npos ? "" : dir) + "." + name + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC); // O_CREAT | O_EXCL: a new file or none
    if (fd < 0) {
        error = std::string("cannot make a file beside it: ") + std::strerror(errno);
        return false;
    }
    if (exists && ::fchown(fd, st.st_uid, st.st_gid) != 0) {} // only root may give it away
    const mode_t mode = exists ? (st.st_mode & 07777) : host_io::created_mode();
    bool ok =
        ::fchmod(fd, mode) == 0 &&
        host_io::write_all(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) &&
        ::fsync(fd) == 0;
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
    // The new name must reach the disk too, or a power cut could bring the old file back.
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

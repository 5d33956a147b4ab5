#include "platform/files.h"

#include "platform/backend.h"
#include "platform/data_dirs.h"
#include "platform/host_io.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

// A build with one copy of the program per folder keeps the plain temporary name and takes
// no lock: DOS, and the browser, whose files belong to one page.
#if defined(__EMSCRIPTEN__) || defined(TAKORIN_DOS)
#define TAKORIN_ONE_COPY 1
#else
#define TAKORIN_ONE_COPY 0
#endif

struct DOSFILE {
    std::FILE* f;
};

namespace {

struct FilesState {
    char cause[4352]; // room for a directory path
    int lock_fd = -1; // the learner's folder, locked
    int lock_depth = 0;
    void (*step_hook)(const char* step) = nullptr;
};
FilesState files;

void step(const char* name) {
    if (files.step_hook) files.step_hook(name);
}

// DOS names of the program are plain 8.3 names in the current directory.
bool plain_name(const char* name) {
    if (!name || !*name) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

__attribute__((format(printf, 1, 2))) void say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(files.cause, sizeof files.cause, format, args);
    va_end(args);
}

// The current directory as the learner would name it, for "no permission to write in".
const char* here() {
    static char path[4096];
    return getcwd(path, sizeof path) ? path : "this directory";
}

// A folder with the home folder as "~", as a learner reads it.
std::string short_folder(const std::string& dir) {
    const char* home = std::getenv("HOME");
    const size_t n = home ? std::strlen(home) : 0;
    if (n > 1 && dir.compare(0, n, home) == 0 && (dir.size() == n || dir[n] == '/'))
        return std::string(1, '~').append(dir, n, std::string::npos);
    return dir;
}

// What a failed call was doing: reading NAME, writing NAME itself, or making or renaming a
// file in the folder.
enum class Access { reading, writing_file, writing_folder };

// The host's error number of a failed open, rename or write in plain words.
void say_errno(int error, const char* name, Access access) {
    switch (error) {
    case ENOENT: files.cause[0] = 0; break;
    case EACCES:
    case EPERM:
        if (access == Access::writing_folder)
            say("no permission to write in %s", here());
        else if (access == Access::writing_file)
            say("no permission to write %s", name);
        else
            say("no permission to read %s", name);
        break;
    case ENOSPC:
    case EDQUOT: say("disk full"); break;
    case EFBIG: say("disk full: the file size limit is reached"); break;
    case EROFS: say("the disk is write-protected"); break;
    case EISDIR:
    case ENOTEMPTY: say("%s is a directory", name); break;
    case ELOOP: say("%s is a link", name); break;
    case EEXIST: say("%s is in the way", name); break;
    case EIO:
        say(access == Access::reading ? "the disk cannot be read" : "the disk cannot be written");
        break;
    default: say("%s", std::strerror(error)); break;
    }
}

// A name that exists but is no plain file, by its kind.
bool say_not_regular(const char* name, const struct stat& st) {
    if (S_ISREG(st.st_mode)) return false;
    if (S_ISDIR(st.st_mode))
        say("%s is a directory", name);
    else if (S_ISFIFO(st.st_mode))
        say("%s is a named pipe, not a plain file", name);
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        say("%s is a device, not a plain file", name);
    else if (S_ISSOCK(st.st_mode))
        say("%s is a socket, not a plain file", name);
    else
        say("%s is not a plain file", name);
    return true;
}

bool say_readonly(const char* name) {
    if (!backend::file_readonly(name)) return false;
    say("%s is read-only", name);
    return true;
}

// A file only read that is not in the learner's folder: the installed copy, if any.
DOSFILE* open_installed(const char* name, const char* mode) {
    const std::string path = data_dirs::installed_path(name);
    if (path.empty()) return nullptr; // the simulated PC: one folder, the cause stays empty
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            say("not in %s or %s", short_folder(here()).c_str(),
                short_folder(data_dirs::dirs.installed).c_str());
        else
            say_errno(errno, name, Access::reading);
        return nullptr;
    }
    if (say_not_regular(name, st)) return nullptr;
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f) {
        say_errno(errno, name, Access::reading);
        return nullptr;
    }
    return new DOSFILE{f};
}

using host_io::created_mode;
using host_io::write_all;

// An exclusive flock on FD, waited for dos_lock_wait_ms at most; false with errno
// EWOULDBLOCK when another holder kept it that long, or another errno when there are no
// locks there.
bool lock_within(int fd) {
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long long waited =
            (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (waited >= dos_lock_wait_ms) {
            errno = EWOULDBLOCK;
            return false;
        }
        const timespec pause{0, 10 * 1000000}; // 10 ms
        ::nanosleep(&pause, nullptr);
    }
}

// Whatever a stale temporary is (a link to another file, an empty directory, a FIFO), it
// is taken away, never written through.
bool remove_stale(const char* tmp) {
    if (::unlink(tmp) == 0 || errno == ENOENT) return true;
    struct stat t {};
    if (::lstat(tmp, &t) == 0 && S_ISDIR(t.st_mode) && ::rmdir(tmp) == 0) return true;
    say_errno(errno, tmp, Access::writing_folder);
    return false;
}

#if TAKORIN_ONE_COPY
// The temporary is TMP itself; a stale one that cannot be taken away stops the save.
int create_temporary(const char* tmp, std::string& path) {
    if (!remove_stale(tmp)) return -1;
    path = tmp;
    const int fd = ::open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) say_errno(errno, tmp, Access::writing_folder);
    return fd;
}
#else
// TMP, or TMP and a dot and six characters: a temporary of this program's name.
bool temporary_of(const char* entry, const char* tmp) {
    const size_t n = std::strlen(tmp);
    return std::strncmp(entry, tmp, n) == 0 &&
           (entry[n] == 0 || (entry[n] == '.' && std::strlen(entry + n + 1) == 6));
}

// Under the folder lock no other copy is between creating and renaming a temporary, so
// every one there is left by a copy that was stopped half-way. One that cannot be taken
// away (a full directory) is in no save's way and stays.
void remove_stale_temporaries(const char* tmp) {
    DIR* dir = ::opendir(".");
    if (!dir) return;
    std::string stale;
    while (const dirent* entry = ::readdir(dir))
        if (temporary_of(entry->d_name, tmp)) stale += std::string(entry->d_name) + '\0';
    ::closedir(dir);
    for (size_t at = 0; at < stale.size(); at = stale.find('\0', at) + 1)
        remove_stale(stale.c_str() + at);
    files.cause[0] = 0;
}

// A temporary no other copy can have: TMP with a unique ending, created exclusively.
int create_temporary(const char* tmp, std::string& path) {
    if (files.lock_fd >= 0) remove_stale_temporaries(tmp); // without the lock they may be live
    path = std::string(tmp) + ".XXXXXX";
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) say_errno(errno, tmp, Access::writing_folder);
    return fd;
}
#endif

int replace_locked(const char* name, const char* tmp, const void* bytes, size_t size) {
    struct stat st {};
    const bool exists = ::stat(name, &st) == 0;
    if (exists && (say_not_regular(name, st) || say_readonly(name))) return -1;
    std::string path;
    const int fd = create_temporary(tmp, path);
    if (fd < 0) return -1;
    step("created");

    const mode_t mode = exists ? (st.st_mode & 07777) : created_mode();
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, static_cast<const uint8_t*>(bytes), size);
    if (ok) step("syncing");
    ok = ok && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(path.c_str(), name) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        say_errno(error, tmp, Access::writing_folder);
        ::unlink(path.c_str());
        return -1;
    }
    // The new name must reach the disk too, or a power cut could bring the old record back
    // after the program went on; the record itself is whole either way.
    const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

} // namespace

DOSFILE* dos_fopen(const char* name, const char* mode) {
    files.cause[0] = 0;
    if (!plain_name(name)) return nullptr;
    const bool update = std::strchr(mode, '+') != nullptr;
    const bool creates = mode[0] == 'w' || mode[0] == 'a';
    struct stat st {};
    const bool exists = ::stat(name, &st) == 0;
    // Not in the learner's folder: a file only read comes from the installed data.
    if (!exists && errno == ENOENT && !update && !creates) return open_installed(name, mode);
    if (exists && say_not_regular(name, st)) return nullptr;
    if (exists && (update || creates) && say_readonly(name)) return nullptr;
    std::FILE* f = std::fopen(name, mode);
    if (!f) {
        say_errno(errno, name,
                  exists && (update || creates) ? Access::writing_file
                  : creates                     ? Access::writing_folder
                                                : Access::reading);
        return nullptr;
    }
    return new DOSFILE{f};
}

DOSFILE* dos_fopen_own(const char* name) {
    files.cause[0] = 0;
    if (!plain_name(name)) return nullptr;
    // Without waiting (a FIFO put there), and never through a link, as it is written.
    const int fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        say_errno(errno, name, Access::reading);
        return nullptr;
    }
    struct stat st {};
    std::FILE* f = nullptr;
    if (::fstat(fd, &st) != 0)
        say_errno(errno, name, Access::reading);
    else if (!say_not_regular(name, st) && !(f = ::fdopen(fd, "rb")))
        say_errno(errno, name, Access::reading);
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    return new DOSFILE{f};
}

int dos_fclose(DOSFILE* f) {
    if (!f) return -1;
    const int r = std::fclose(f->f);
    delete f;
    return r;
}

int dos_fgetc(DOSFILE* f) {
    return std::fgetc(f->f);
}
int dos_fputc(int c, DOSFILE* f) {
    return std::fputc(c, f->f);
}
size_t dos_fread(void* buffer, size_t size, size_t count, DOSFILE* f) {
    return std::fread(buffer, size, count, f->f);
}
size_t dos_fwrite(const void* buffer, size_t size, size_t count, DOSFILE* f) {
    return std::fwrite(buffer, size, count, f->f);
}
int dos_fflush(DOSFILE* f) {
    return std::fflush(f->f);
}

long dos_filelength(DOSFILE* f) {
    const long here_ = std::ftell(f->f);
    std::fseek(f->f, 0, SEEK_END);
    const long length = std::ftell(f->f);
    std::fseek(f->f, here_, SEEK_SET);
    return length;
}

int dos_fseek(DOSFILE* f, long offset, int whence) {
    return std::fseek(f->f, offset, whence);
}

int dos_rename(const char* from, const char* to) {
    files.cause[0] = 0;
    if (!plain_name(from) || !plain_name(to)) return -1;
    if (say_readonly(to)) return -1;
    if (std::rename(from, to) != 0) {
        say_errno(errno, to, Access::writing_folder);
        return -1;
    }
    return 0;
}

int dos_remove(const char* name) {
    files.cause[0] = 0;
    if (!plain_name(name) || say_readonly(name)) return -1;
    if (std::remove(name) != 0) {
        say_errno(errno, name, Access::writing_folder);
        return -1;
    }
    return 0;
}

int dos_replace(const char* name, const char* tmp, const void* bytes, size_t size) {
    files.cause[0] = 0;
    if (!plain_name(name) || !plain_name(tmp)) return -1;
    dos_lock_folder();
    files.cause[0] = 0; // a lock not had is the caller's to tell
    const int result = replace_locked(name, tmp, bytes, size);
    dos_unlock_folder();
    return result;
}

int dos_lock_folder() {
    if (files.lock_depth++ > 0) return 0;
    int result = 0;
#if !TAKORIN_ONE_COPY
    files.lock_fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (files.lock_fd >= 0) {
        const bool held = lock_within(files.lock_fd);
        if (!held) {
            // The file system has no locks, or the other copy does not let go: on without.
            if (errno == EWOULDBLOCK) {
                say("another copy kept the folder locked for %d seconds", dos_lock_wait_ms / 1000);
                result = -1;
            }
            ::close(files.lock_fd);
            files.lock_fd = -1;
        }
    }
    step("locked");
#endif
    return result;
}

void dos_unlock_folder() {
    if (files.lock_depth == 0 || --files.lock_depth > 0) return;
    if (files.lock_fd >= 0) ::close(files.lock_fd); // closing the folder releases the lock
    files.lock_fd = -1;
}

const char* dos_cause() {
    return files.cause;
}

void dos_set_step_hook(void (*hook)(const char* step)) {
    files.step_hook = hook;
}

int dos_append(const char* name, const void* header, size_t header_size, const void* bytes,
               size_t size) {
    files.cause[0] = 0;
    if (!plain_name(name) || say_readonly(name)) return -1;
    const int fd = ::open(name, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat there {};
        say_errno(error, name,
                  ::lstat(name, &there) == 0 ? Access::writing_file : Access::writing_folder);
        return -1;
    }
    // Another copy of the program appending at the same moment waits for this line, so
    // that the file's end and header are as this one found them. One that does not let go
    // (stopped) is waited for a while; the line then goes out all the same, in its one write.
    lock_within(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || say_not_regular(name, st)) {
        if (!files.cause[0]) say_errno(errno, name, Access::writing_file);
        ::close(fd);
        return -1;
    }
    // One write of the whole line, so that two copies appending never interleave; a line
    // cut short before (a kill, a full disk) is ended first, so it spoils nothing after it.
    std::vector<uint8_t> line;
    if (st.st_size == 0) {
        line.assign(static_cast<const uint8_t*>(header),
                    static_cast<const uint8_t*>(header) + header_size);
    } else {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') line.push_back('\n');
    }
    line.insert(line.end(), static_cast<const uint8_t*>(bytes),
                static_cast<const uint8_t*>(bytes) + size);
    const ssize_t n = ::write(fd, line.data(), line.size());
    bool ok = n == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    int error = n >= 0 && n < static_cast<ssize_t>(line.size()) ? ENOSPC : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        say_errno(error, name, Access::writing_file);
        return -1;
    }
    return 0;
}

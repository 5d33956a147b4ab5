#include "platform/data_dirs.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace data_dirs {

Dirs dirs;

namespace {
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

std::string learner_dir() {
    const std::string xdg = env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/takorin";
    const std::string home = env("HOME");
    if (home.empty()) return "";
    return home + "/.local/share/takorin";
}

std::string installed_dir() {
    const std::string dir = env("TAKORIN_DATA_DIR");
    if (!dir.empty()) return dir;
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    std::string path(exe, static_cast<size_t>(n));
    path.erase(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
    return path + "/../share/takorin";
}

bool make_private_dir(const std::string& dir, std::string& error) {
    for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        const std::string part = dir.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + part + ": " + std::strerror(errno);
            return false;
        }
        if (end == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = dir + " is not a directory";
        return false;
    }
    return true;
}

bool enter(std::string& error) {
    const std::string dir = learner_dir();
    if (dir.empty()) {
        error = "no folder for the learner's files: neither HOME nor XDG_DATA_HOME is set";
        return false;
    }
    if (!make_private_dir(dir, error)) return false;
    if (::chdir(dir.c_str()) != 0) {
        error = "cannot enter " + dir + ": " + std::strerror(errno);
        return false;
    }
    dirs.installed = installed_dir();
    return true;
}

std::FILE* open_installed(const char* name, const char* mode) {
    if (dirs.installed.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    const std::string path = dirs.installed + "/" + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return nullptr;
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    return std::fopen(path.c_str(), mode);
}

} // namespace data_dirs

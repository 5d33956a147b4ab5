/*
 * Picks the learner's folder from the environment, creates it and makes it the current directory,
 * and works out where installed data can be read instead. enter() runs these steps in order and
 * records the installed folder only once the change of directory has succeeded; installed_path()
 * then builds its paths from that record.
 */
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
    if (!dir.empty() && dir[0] == '/') return dir;
    if (!dir.empty()) {
        // Where it was given: the program changes into the learner's folder later.
        char cwd[PATH_MAX];
        return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + dir : dir;
    }
    char exe[PATH_MAX];
    // readlink writes no terminating zero, so the count it returns sets the string's length.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    std::string path(exe, static_cast<size_t>(n));
    // /usr/bin/takorin is cut to /usr/bin, which gives /usr/bin/../share/takorin.
    path.erase(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
    return path + "/../share/takorin";
}

bool make_private_dir(const std::string& dir, std::string& error) {
    // Starting at 1 skips the root slash: /a/b gives /a, then the whole /a/b once find returns
    // npos.
    for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        const std::string part = dir.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + part + ": " + std::strerror(errno);
            return false;
        }
        if (end == std::string::npos) break;
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so stat has to confirm a
    // directory.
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
    // Must come before chdir: with TAKORIN_DATA_DIR=data and a start in /opt, the result has to be
    // /opt/data.
    const std::string installed = installed_dir();
    if (::chdir(dir.c_str()) != 0) {
        error = "cannot enter " + dir + ": " + std::strerror(errno);
        return false;
    }
    dirs.installed = installed;
    return true;
}

std::string installed_path(const char* name) {
    return dirs.installed.empty() ? "" : dirs.installed + "/" + name;
}

} // namespace data_dirs

// Where the program's files live on the host. The program sees one current directory of
// plain names; on the host that directory is the learner's own folder, and a file it only
// reads that is not there is read from the installed data folder instead (as DOS's APPEND
// let a program read data files from another directory). Every write, rename and removal
// stays in the learner's folder.
#pragma once
#include <string>

namespace data_dirs {

struct Dirs {
    std::string installed; // read-only fallback for reads; empty: none
};
extern Dirs dirs;

// The learner's folder: $XDG_DATA_HOME/takorin, or ~/.local/share/takorin when
// XDG_DATA_HOME is unset, empty or relative. Empty when there is no home either.
std::string learner_dir();
// The installed data: $TAKORIN_DATA_DIR (a relative one taken from the current directory
// of the call), or share/takorin beside the executable's bin/.
std::string installed_dir();
// Creates the folder and the missing folders above it, each new one with mode 0700.
// Returns false with the cause in error.
bool make_private_dir(const std::string& dir, std::string& error);
// Creates the learner's folder, makes it the current directory and sets the installed
// fallback. Returns false with a message for the user.
bool enter(std::string& error);

// The installed copy of NAME's path; empty when there is no installed folder.
std::string installed_path(const char* name);

} // namespace data_dirs

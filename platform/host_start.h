// The start of an installed program on the host: its command line (--help, --version) and
// its files' folders (platform/data_dirs.h).
#pragma once

// Returns -1 when the program is to run, else the exit status to end with at once (after
// the help, the version, or an error on standard error).
int host_start(int argc, char** argv);

// What every program on the host does first. A write past the file size limit (ulimit -f)
// fails with EFBIG and is reported like a full disk, instead of SIGXFSZ ending the process
// with nothing said. A standard stream the program was started without is held by /dev/null
// opened the other way, so that writing (or reading) it fails and is reported, and no file
// the program opens takes its number.
void host_process_setup();

// The start of an installed program on the host: its command line (--help, --version) and
// its files' folders (platform/data_dirs.h).
#pragma once

// Returns -1 when the program is to run, else the exit status to end with at once (after
// the help, the version, or an error on standard error).
int host_start(int argc, char** argv);

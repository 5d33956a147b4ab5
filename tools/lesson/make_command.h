// takorin-lesson make: a graded course from a key order and word lists, written as lesson
// files (and, on request, their UTF-8 sources).
#pragma once

// The arguments after "make"; the exit status (0 made, 1 failed, 2 wrong arguments).
int make_command(int argc, char** argv);

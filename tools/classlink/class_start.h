// takorin --class URL | off: the desktop program's start in a class, before its window.
#pragma once

namespace class_link {

// Takes --class and its value out of the arguments (argc made smaller); false with a
// message on standard error when --class has no value. class_arg is the value, or null.
bool take_class_argument(int& argc, char** argv, const char*& class_arg);

// In the learner's folder (the current directory): with --class URL, the sign-in on the
// terminal (the class code, the name and the PIN) unless this folder is signed in to that
// server already; with --class off, the class forgotten; without --class, the class
// remembered, if any. Then the sender starts (and ends with the process). Returns -1 to
// run the program, else the exit status.
int begin(const char* class_arg);

} // namespace class_link

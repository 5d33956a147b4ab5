/*
 * Decides at program start whether practices go to a class, and starts the sender if they do.
 * take_class_argument first strips the option from argv, then begin takes the value it found, or
 * null, and works on the state file in the current directory. A new sign-in asks its questions on
 * the terminal through ask. Every path that ends in a running sender also registers stop to run at
 * exit.
 */
#include "tools/classlink/class_start.h"

#include "tools/classlink/class_link.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace class_link {

namespace {

// Returns the status it is given, so a caller can report and return in one statement; with status
// 0 it only prints a notice.
int fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "takorin: %s\n", message.c_str());
    return status;
}

// A line typed on the terminal (or given on standard input), without its end; false at
// the end of the input. A PIN is read without echo on a terminal.
bool ask(const char* prompt, std::string& answer, bool secret = false) {
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios saved{};
    // Echo is turned off only if the current settings could be read, since those are what gets put
    // back; piped input skips this.
    const bool hide = secret && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hide) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    char line[256];
    const bool got = std::fgets(line, sizeof line, stdin) != nullptr;
    if (hide) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The Enter typed with echo off did not move the cursor, so the line is ended here.
        std::fputs("\n", stderr);
    }
    if (!got) return false;
    answer = line;
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    return true;
}

} // namespace

bool take_class_argument(int& argc, char** argv, const char*& class_arg) {
    class_arg = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--class") != 0) continue;
        if (i + 1 == argc) {
            fail("--class needs the class's server (http://HOST:PORT) or off", 2);
            return false;
        }
        class_arg = argv[i + 1];
        // Closes the gap of two and carries the null after the last argument along: with argc 4
        // and i 1, argv[3] moves to 1 and the null at 4 to 2.
        for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
        argc -= 2;
        return true;
    }
    return true;
}

int begin(const char* class_arg) {
    char here[4096];
    if (!getcwd(here, sizeof here)) return fail("cannot find the learner's folder");
    const std::string folder = here;
    Link link;
    std::string why;
    const bool known = load(link, folder, why);
    if (class_arg && std::strcmp(class_arg, "off") == 0) {
        if (!leave(folder, why)) return fail(why);
        if (known) fail("left the class at " + link.url + "; the record stays in takorin.log", 0);
        return -1;
    }
    if (!class_arg) {
        // A damaged state file is reported but does not keep the program from running.
        if (!why.empty()) fail(why, 0);
        if (!known) return -1; // in no class: nothing changes
        if (link.token.empty()) {
            fail("not signed in to the class at " + link.url +
                     " (the sign-in ended): takorin --class " + link.url + " signs in again",
                 0);
            return -1;
        }
        start(link);
        std::atexit(stop);
        return -1;
    }
    std::string url;
    if (!parse_url(class_arg, url, why)) return fail(why, 2);
    // The address is compared as parse_url gives it, and a remembered class whose token is empty
    // needs a new sign-in too.
    if (!known || link.url != url || link.token.empty()) {
        std::fprintf(stderr, "takorin: signing in to the class at %s\n", url.c_str());
        std::string code, name, pin;
        if (!ask("Class code / รหัสห้อง: ", code) || !ask("Your name / ชื่อ: ", name) ||
            !ask("PIN (4 digits) / รหัส 4 หลัก: ", pin, true))
            return fail("the sign-in needs the class code, the name and the PIN");
        // A fresh Link keeps the old class's token and sent point out of the new sign-in.
        Link joined;
        joined.folder = folder;
        std::string message;
        if (!sign_in(joined, url, code, name, pin, message))
            return fail("not signed in: " + message);
        link = joined;
        fail("signed in to " + link.url + " as " + link.learner +
                 "; every practice of takorin.log goes to the class",
             0);
    }
    start(link);
    std::atexit(stop);
    return -1;
}

} // namespace class_link

// takorin-class: the teacher's server. It keeps a class's practice in a database, takes the
// learners' practices from their programs and shows the teacher the class.
#include "platform/data_dirs.h"
#include "platform/stdout_status.h"
#include "server/roster.h"
#include "server/secrets.h"
#include "server/serve.h"
#include "server/store.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

using namespace takorin_class;

namespace {

const char usage[] =
    "usage: takorin-class serve [--db DB] [--listen ADDR:PORT] [--site DIR]\n"
    "                           [--tls-cert FILE --tls-key FILE]\n"
    "       takorin-class teacher add NAME [--db DB]\n"
    "       takorin-class teacher password NAME [--db DB]\n"
    "       takorin-class backup FILE [--db FILE]\n"
    "  DB  the class's database: a SQLite file (default\n"
    "      $XDG_DATA_HOME/takorin-class/class.db or ~/.local/share/takorin-class/class.db),\n"
    "      or a PostgreSQL server, postgresql://USER@HOST/DATABASE\n"
    "  --listen ADDR:PORT  where to listen (default 0.0.0.0:8080, every IPv4 address;\n"
    "                      [::]:8080 for IPv6 too; port 0 takes a free one)\n"
    "  --site DIR          the learners' web page (default: the installed one)\n"
    "  --tls-cert, --tls-key  serve HTTPS with this certificate and key\n"
    "  teacher add NAME    a new teacher; the password is asked twice (read from\n"
    "                      standard input, one line, when that is not a terminal)\n"
    "  teacher password NAME  a new password for a teacher; their sessions end\n"
    "  backup FILE         a consistent copy of a SQLite database while it serves\n";

// Returns the status it was given, so that main can print and leave in one statement.
int fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "takorin-class: %s\n", message.c_str());
    return status;
}

// Status 2 sets a wrong command line apart from a command that failed, which ends with 1.
int usage_error(const std::string& message) {
    return fail(message + "\n" + usage, 2);
}

// The default database, in the teacher's data folder (made private on first use).
std::string default_db(std::string& error) {
    // XDG_DATA_HOME counts only as an absolute path: with "data" in it the folder under HOME is
    // taken instead. An empty HOME is the same as none.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string dir;
    if (xdg && xdg[0] == '/')
        dir = std::string(xdg) + "/takorin-class";
    else if (home && *home)
        dir = std::string(home) + "/.local/share/takorin-class";
    else {
        error = "no data folder (HOME is not set): name the database with --db";
        return "";
    }
    // An empty return always comes with the reason in error, which main prints.
    if (!data_dirs::make_private_dir(dir, error)) return "";
    return dir + "/class.db";
}

// One line of standard input, without its line end; asked without echo on a terminal.
bool read_secret(const char* prompt, std::string& line) {
    // The prompt goes to stderr and only to a terminal, so piped input asks nothing and stdout
    // stays free for results.
    const bool terminal = ::isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s", prompt);
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        // Only the echo is switched off; the terminal still gathers a whole line, so the teacher
        // can correct it with backspace before Enter.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    const bool ok = static_cast<bool>(std::getline(std::cin, line));
    // The saved settings come back even when no line could be read; otherwise the teacher's shell
    // would be left without echo. The line break stands in for the Enter that was not shown.
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fprintf(stderr, "\n");
    }
    // A password file with CR LF line ends would otherwise give a password ending in an invisible
    // CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return ok;
}

// False when no line could be read or the two differ. An empty line is not a failure here: it goes
// on to add_teacher or set_password as an empty password.
bool ask_password(std::string& password) {
    if (!read_secret("Password: ", password)) return false;
    if (!::isatty(STDIN_FILENO)) return true;
    std::string again;
    if (!read_secret("The same password again: ", again)) return false;
    if (again != password) {
        fail("the two passwords differ; nothing was changed");
        return false;
    }
    return true;
}

} // namespace

// Options and words may come in any order: options are taken out as they are met, and what remains
// is the command followed by its arguments.
int main(int argc, char** argv) {
    std::vector<std::string> words;
    std::string db, listen = "0.0.0.0:8080", site, cert, key;
    bool site_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument, whatever it looks like, and moves i past it so that the loop
        // does not read it again. False when the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 == argc) return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            // These must stand alone: "serve --help" has an argc of 3 and is a usage error.
            if (argc > 2) return usage_error(arg + " takes nothing beside it");
            if (arg == "--version")
                std::puts("takorin-class " TAKORIN_VERSION);
            else
                std::fputs(usage, stdout);
            return stdout_status(0, "takorin-class");
        } else if (arg == "--db") {
            if (!value(db) || db.empty()) return usage_error("--db needs a file or an address");
        } else if (arg == "--listen") {
            if (!value(listen)) return usage_error("--listen needs ADDR:PORT");
        } else if (arg == "--site") {
            if (!value(site)) return usage_error("--site needs a folder");
            site_given = true;
        } else if (arg == "--tls-cert") {
            if (!value(cert)) return usage_error("--tls-cert needs a file");
        } else if (arg == "--tls-key") {
            if (!value(key)) return usage_error("--tls-key needs a file");
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is shorter than two characters and so counts as a word, not an option.
            return usage_error("unknown option " + arg);
        } else {
            words.push_back(arg);
        }
    }
    if (words.empty()) return usage_error("what to do: serve, teacher or backup");
    // Comes before any command, since passwords and tokens need libsodium ready, but after the
    // options, so that --help works without it.
    if (!secrets_start()) return fail("libsodium cannot start (no source of randomness)");
    std::string error;
    // The data folder is looked up and made only when --db was not given.
    if (db.empty() && (db = default_db(error)).empty()) return fail(error);

    const std::string& command = words[0];
    if (command == "serve") {
        if (words.size() != 1) return usage_error("serve takes options only");
        ServeOptions options;
        options.db = db;
        if (!parse_listen(listen, options.host, options.port))
            return usage_error("--listen " + listen + " is not ADDR:PORT");
        // True when just one of the two is there. With neither, both stay empty in the options.
        if (cert.empty() != key.empty()) return usage_error("--tls-cert and --tls-key go together");
        options.tls_cert = cert;
        options.tls_key = key;
        // The flag, not an empty text, decides here: --site "" is passed on as given and does not
        // fall back to the installed page.
        options.site = site_given ? site : data_dirs::installed_dir() + "/web";
        return serve(options);
    }
    if (command == "teacher") {
        // Exactly three words, so a teacher's name with a space has to be quoted in the shell:
        // "teacher add A B" makes four and is refused.
        if (words.size() != 3 || (words[1] != "add" && words[1] != "password"))
            return usage_error("teacher add NAME, or teacher password NAME");
        // Asked before the database is opened, so a mistyped repeat changes nothing in it.
        std::string password;
        if (!ask_password(password)) return fail("no password given; nothing was changed");
        try {
            Store store;
            store_open(store, db);
            const auto refusal = words[1] == "add" ? add_teacher(store, words[2], password)
                                                   : set_password(store, words[2], password);
            // Closed before the refusal is looked at, so both outcomes leave the store closed.
            store_close(store);
            if (refusal) return fail(refusal->message);
        } catch (const StoreError& e) { return fail(e.what()); }
        std::printf(words[1] == "add" ? "takorin-class: teacher %s added\n"
                                      : "takorin-class: the password of %s is changed\n",
                    words[2].c_str());
        return stdout_status(0, "takorin-class");
    }
    if (command == "backup") {
        if (words.size() != 2) return usage_error("backup FILE");
        // store_backup is reached for a SQLite database only; the check comes first so that the
        // teacher is told which tool to use instead.
        if (store_kind(db) != StoreKind::sqlite)
            return fail("a PostgreSQL database is copied with PostgreSQL's own pg_dump");
        try {
            store_backup(db, words[1]);
        } catch (const StoreError& e) { return fail(e.what()); }
        return 0;
    }
    return usage_error("unknown command " + command);
}

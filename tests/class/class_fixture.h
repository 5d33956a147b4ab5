// The teacher's server as its tests meet it: the real takorin-class started on a free port
// of 127.0.0.1 over a fresh database (a SQLite file, or a database of a throwaway
// PostgreSQL cluster that the test process starts and stops itself), and HTTP to it.
#pragma once
#include "server/store.h"

#include <httplib.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace class_test {

enum class Backend { sqlite, postgres };
std::string backend_name(Backend backend);

// A fresh, empty database of that kind for the running test; "" (with the reason in why)
// when PostgreSQL is not installed here, or (a failure of the test) its cluster did not
// start.
std::string fresh_database(Backend backend, std::string& why);

struct Server {
    pid_t pid = -1;
    int port = 0;
    std::string db, output_file;
};
// Starts takorin-class serve over db, waits until it listens. Extra arguments follow.
Server start_server(const std::string& db, const std::vector<std::string>& extra = {});
// SIGTERM and the exit status (-1 when it did not end within 30 s, then SIGKILL).
int stop_server(Server& server);
void kill_server(Server& server); // SIGKILL, reaped
std::string server_output(const Server& server);

// Runs takorin-class with the arguments and standard input; its status and output.
struct ProgramRun {
    int status = -1;
    std::string out;
};
ProgramRun run_program(const std::vector<std::string>& args, const std::string& input = "");
// The same for another program (standard error with its output).
ProgramRun run_command(const std::string& program, const std::vector<std::string>& args,
                       const std::string& input = "");
// A command line of a case table, the status it ends with and a part of what it says.
struct CommandCase {
    std::vector<std::string> args;
    int status;
    const char* says;
};

httplib::Client client(const Server& server);
// PREFIX followed by N: an id or a name (GCC 12 warns wrongly of "x" + std::to_string(n)).
std::string numbered(const std::string& prefix, long long n);

// A record line of a practice as the learner's program writes it (without its newline).
std::string record_line(const char* lesson, int seconds, int right, int wrong,
                        int64_t start = 1767225600, // 2026-01-01 00:00 local
                        const std::vector<std::pair<uint8_t, std::pair<int, int>>>& keys = {});

// A teacher and a class made straight in the database; the class's join code.
std::string make_teacher_and_class(const std::string& db, const std::string& teacher,
                                   const std::string& password, const std::string& class_name);

} // namespace class_test

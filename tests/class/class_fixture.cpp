/*
 * Gives the tests a database, a running takorin-class and ways to talk to it. fresh_database names
 * a new SQLite file or creates a database in a PostgreSQL cluster that is started at the first
 * request and shared by the whole process. make_teacher_and_class fills it directly through the
 * store, and start_server then spawns the program on it and learns the port from its output.
 * Clients connect to that port until stop_server or kill_server ends the process and clears its
 * pid. The counters behind the file and database names are plain statics, so these functions are
 * to be called from one thread.
 */
#include "class_fixture.h"

#include "server/roster.h"
#include "server/secrets.h"
#include "support/temp_dir.h"
#include "takorin/record/record_line.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Handed to the spawned server so that it inherits this process's environment, with the PGPASSFILE
// that Cluster::start sets: the database's address holds no password.
extern char** environ;

namespace class_test {

namespace fs = std::filesystem;

namespace {

// Binding to port 0 lets the system choose, and getsockname tells which it chose. The port is free
// again once the socket is closed, so another process may take it before it is used. Returns 0 on
// failure.
int free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// The first version in the list that has both tools is used, so 15 comes before newer ones. An
// empty result means PostgreSQL is not installed.
std::string postgres_bin() {
    for (const char* version : {"15", "16", "17", "14", "13"}) {
        const std::string dir = std::string("/usr/lib/postgresql/") + version + "/bin";
        if (fs::exists(dir + "/initdb") && fs::exists(dir + "/pg_ctl")) return dir;
    }
    return "";
}

// One PostgreSQL cluster for the whole test process, in a private folder of its own (the
// user that runs the cluster must reach it), on a free port of 127.0.0.1, with a password
// only this process knows; stopped and removed at the end.
struct Cluster {
    // An empty bin means there is no PostgreSQL here, which fresh_database takes as a reason to
    // skip and not to fail. An empty dir means there is nothing to remove at the end.
    std::string dir, bin, as_user, url, why;
    int port = 0;
    bool up = false;

    bool start() {
        takorin_class::secrets_start();
        bin = postgres_bin();
        if (bin.empty()) {
            why = "PostgreSQL is not installed (Debian's postgresql-15; test.sh installs it)";
            return false;
        }
        std::string pattern = (fs::temp_directory_path() / "takorin-pg-XXXXXX").string();
        // mkdtemp writes the final name into the string itself. It goes to dir only after success,
        // so the destructor never removes a folder that was not made here.
        if (!mkdtemp(pattern.data())) return fail("mkdtemp failed");
        dir = pattern;
        // initdb refuses root: the cluster then runs as the postgres account.
        if (::geteuid() == 0) {
            const passwd* pw = ::getpwnam("postgres");
            if (!pw) return fail("running as root and there is no postgres account");
            // mkdtemp lets only the owner in, so the folder has to belong to the account the
            // cluster runs as.
            if (::chown(dir.c_str(), pw->pw_uid, pw->pw_gid) != 0) return fail("chown failed");
            // Stays empty for an ordinary user, and the same command lines then run the tools
            // directly.
            as_user = "runuser -u postgres -- ";
        }
        const std::string password = takorin_class::new_token();
        {
            std::ofstream pw(dir + "/pw");
            pw << password << "\n";
        }
        const std::string pgpass = test_temp::root() / "pgpass";
        {
            std::ofstream pass(pgpass);
            // The port is "*" because it is not chosen yet and may change between attempts.
            pass << "127.0.0.1:*:*:takorin:" << password << "\n";
        }
        // libpq ignores a password file that the group or others can read.
        fs::permissions(pgpass, fs::perms::owner_read | fs::perms::owner_write);
        ::setenv("PGPASSFILE", pgpass.c_str(), 1);
        // This file was written by root after the folder was handed over, and initdb reads it as
        // postgres.
        if (::geteuid() == 0 && std::system(("chown postgres " + dir + "/pw").c_str()) != 0)
            return fail("chown failed");
        // The data is thrown away at the end, so nothing need be synced to disk. With the C locale
        // text sorts by its bytes.
        const std::string init =
            as_user + bin + "/initdb -D " + dir + "/data -U takorin --pwfile=" + dir +
            "/pw -A scram-sha-256 -E UTF8 --locale=C --no-sync >" + dir + "/initdb.log 2>&1";
        if (std::system(init.c_str()) != 0)
            return fail("initdb failed: see " + dir + "/initdb.log");
        // A port found free may be taken by another test process before the cluster
        // listens on it: then another one.
        for (int attempt = 0; attempt < 5 && !up; ++attempt) {
            port = free_port();
            // -w makes pg_ctl wait until the server is ready, at most 60 seconds, so success means
            // that it takes connections. The socket goes into the cluster's own folder, which its
            // account can write to.
            const std::string start_cmd =
                as_user + bin + "/pg_ctl -D " + dir + "/data -l " + dir + "/log -w -t 60 -o \"-p " +
                std::to_string(port) + " -k " + dir +
                " -c listen_addresses=127.0.0.1 -c max_connections=300\" start >/dev/null 2>&1";
            up = std::system(start_cmd.c_str()) == 0;
        }
        if (!up) return fail("pg_ctl start failed: see " + dir + "/log");
        // Ends with "/" so that a database's name can simply be added.
        url = "postgresql://takorin@127.0.0.1:" + std::to_string(port) + "/";
        return true;
    }
    bool fail(const std::string& message) {
        why = message;
        return false;
    }
    // Runs when the process ends, after the tests, so a problem can only be printed. An immediate
    // stop skips the orderly shutdown, which does not matter for data that is deleted next.
    ~Cluster() {
        if (up && std::system((as_user + bin + "/pg_ctl -D " + dir +
                               "/data -m immediate -w stop >/dev/null 2>&1")
                                  .c_str()) != 0)
            std::fprintf(stderr, "the test cluster in %s did not stop\n", dir.c_str());
        if (!dir.empty()) {
            std::error_code ignored;
            // With an error code remove_all reports trouble there and does not throw it out of a
            // destructor.
            fs::remove_all(dir, ignored);
        }
    }
};

// The cluster is started once, at the first call, and the result is kept: after a failure later
// tests get the same answer at once and do not try again.
Cluster& cluster(bool& ok) {
    static Cluster c;
    static const bool started = c.start();
    ok = started;
    return c;
}

} // namespace

std::string backend_name(Backend backend) {
    return backend == Backend::sqlite ? "SQLite" : "PostgreSQL";
}

// Process number and counter together keep names apart, also between test processes running side
// by side: process 1234 gets t1234_1, then t1234_2. Returns "" with the reason in why if there is
// no PostgreSQL to use.
std::string fresh_database(Backend backend, std::string& why) {
    static int count = 0;
    char name_text[48];
    std::snprintf(name_text, sizeof name_text, "t%d_%d", static_cast<int>(::getpid()), ++count);
    const std::string name = name_text;
    // SQLite needs only a path; the file is made when the store first opens it.
    if (backend == Backend::sqlite)
        return (test_temp::fresh_dir(test_temp::running_test_name() + "-" + name) / "class.db")
            .string();
    bool ok = false;
    Cluster& c = cluster(ok);
    if (!ok) {
        why = c.why;
        // Only a machine without PostgreSQL skips these tests; one whose cluster did not
        // start fails them.
        if (!c.bin.empty()) ADD_FAILURE() << why;
        return "";
    }
    // A database cannot be created from within itself, so this connects to the "postgres" database
    // that initdb makes.
    PGconn* conn = PQconnectdb((c.url + "postgres").c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        why = std::string("cannot connect to the test cluster: ") + PQerrorMessage(conn);
        ADD_FAILURE() << why;
        PQfinish(conn);
        return "";
    }
    PQclear(PQexec(conn, ("CREATE DATABASE " + name).c_str()));
    PQfinish(conn);
    return c.url + name;
}

// Returns once the server has printed its port, has exited or 60 seconds have passed. On failure
// the port stays 0 and a test failure is recorded.
Server start_server(const std::string& db, const std::vector<std::string>& extra) {
    Server server;
    server.db = db;
    static int count = 0;
    server.output_file =
        (test_temp::root() / ("server-" + std::to_string(++count) + ".out")).string();
    // Port 0 lets the system choose, so servers running at the same time do not collide. Extra
    // arguments come after the standard ones.
    std::vector<std::string> args = {
        TAKORIN_CLASS, "serve",       "--db",   db,
        "--listen",    "127.0.0.1:0", "--site", (test_temp::root() / "no-site").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of args, which must not change until the spawn is done.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, server.output_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Errors go to the same file as the output. This has to follow the opening above, as it copies
    // descriptor 1.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&server.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        server.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Waits for the port it says it listens on (a generous guard against a hang).
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (server.pid > 0 && std::chrono::steady_clock::now() < give_up) {
        const std::string out = test_temp::read_file(server.output_file);
        const size_t at = out.find("serving on port ");
        // The newline shows that the whole number has been written; without it "4187" could be
        // read from a port 41873. The text before the number is 16 characters long.
        if (at != std::string::npos && out.find('\n', at) != std::string::npos) {
            server.port = std::atoi(out.c_str() + at + 16);
            break;
        }
        int status;
        // The server ended before it was ready. waitpid has collected it, so its number may be
        // given to another process and must not be signalled later.
        if (::waitpid(server.pid, &status, WNOHANG) == server.pid) {
            server.pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (server.port == 0)
        ADD_FAILURE() << "takorin-class did not start: "
                      << test_temp::read_file(server.output_file);
    return server;
}

// Asks the server to end and returns its exit status, or 128 plus the signal that ended it, such
// as 139 for signal 11. Returns -1 if there was no server, or if it had to be killed after 30
// seconds.
int stop_server(Server& server) {
    if (server.pid <= 0) return -1;
    ::kill(server.pid, SIGTERM);
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::waitpid(server.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            kill_server(server);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    server.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Ends the server without giving it a chance to tidy up. The wait collects the process, so none is
// left behind as a zombie.
void kill_server(Server& server) {
    if (server.pid <= 0) return;
    ::kill(server.pid, SIGKILL);
    int status;
    ::waitpid(server.pid, &status, 0);
    server.pid = -1;
}

std::string server_output(const Server& server) {
    return test_temp::read_file(server.output_file);
}

ProgramRun run_program(const std::vector<std::string>& args, const std::string& input) {
    return run_command(TAKORIN_CLASS, args, input);
}

// Runs the program through the shell and waits for it. Output and errors come back together in the
// order written; the status is -1 if the shell did not exit normally.
ProgramRun run_command(const std::string& program, const std::vector<std::string>& args,
                       const std::string& input) {
    static int count = 0;
    const std::string base = (test_temp::root() / ("run-" + std::to_string(++count))).string();
    {
        // The block closes the file, so all the input is on disk before the command reads it.
        std::ofstream in(base + ".in", std::ios::binary);
        in << input;
    }
    std::string command = program;
    for (const std::string& a : args) {
        std::string quoted = "'";
        // Inside single quotes the shell changes nothing, so only the quote itself needs care:
        // it's becomes 'it'\''s'.
        for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " " + quoted + "'";
    }
    command += " <" + base + ".in >" + base + ".out 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test_temp::read_file(base + ".out")};
}

// The longest number, the lowest long long, takes 20 characters and the ending zero, so 24 are
// enough.
std::string numbered(const std::string& prefix, long long n) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", n);
    return prefix + digits;
}

httplib::Client client(const Server& server) {
    httplib::Client c("127.0.0.1", server.port);
    c.set_connection_timeout(10);
    c.set_read_timeout(60);
    // Small requests are sent at once and not held back to be joined with later ones, which would
    // show in the benchmark's times.
    c.set_tcp_nodelay(true);
    return c;
}

// Makes a line with the program's own formatter, so the tests send what a real record holds. Key
// codes not listed keep the record's initial counts.
std::string record_line(const char* lesson, int seconds, int right, int wrong, int64_t start,
                        const std::vector<std::pair<uint8_t, std::pair<int, int>>>& keys) {
    takorin::PracticeRecord r;
    r.start = start;
    r.end = start + seconds;
    r.start_offset = r.end_offset = 7 * 60;
    std::snprintf(r.lesson, sizeof r.lesson, "%s", lesson);
    // The lesson's name decides: 01tr_eng.txt is English, 01trthai.txt Kedmanee.
    r.layout = std::string(lesson).find("eng") != std::string::npos
                   ? takorin::RecordLayout::english
                   : takorin::RecordLayout::kedmanee;
    r.minutes_set = 5;
    r.seconds = seconds;
    r.right = right;
    r.wrong = wrong;
    // Whole-number division; the + 1 keeps the divisor above zero for practices under a minute.
    // 400 right and 20 wrong in 300 seconds give 380 / 6 = 63.
    r.speed = (right - wrong) / (seconds / 60 + 1);
    for (const auto& [code, counts] : keys) {
        r.key_right[code] = static_cast<uint16_t>(counts.first);
        r.key_wrong[code] = static_cast<uint16_t>(counts.second);
    }
    char line[takorin::record_line_room];
    size_t n = takorin::format_record(r, line);
    while (n > 0 && line[n - 1] == '\n') --n;
    // The line goes without its newline, as the API returns it; callers add one where a file needs
    // it.
    return std::string(line, n);
}

// Works on the database directly, so no server has to be running, and returns the code learners
// join with.
std::string make_teacher_and_class(const std::string& db, const std::string& teacher,
                                   const std::string& password, const std::string& class_name) {
    takorin_class::secrets_start();
    takorin_class::Store store;
    takorin_class::store_open(store, db);
    if (auto refusal = takorin_class::add_teacher(store, teacher, password))
        ADD_FAILURE() << refusal->message;
    // add_teacher reports only a refusal, so the id is looked up by name. If there is no such
    // teacher, at() below throws.
    const auto rows =
        takorin_class::store_run(store, "SELECT id FROM teachers WHERE name = ?", {teacher});
    takorin_class::ClassInfo made;
    if (auto refusal = takorin_class::make_class(
            store, takorin_class::to_int(rows.rows.at(0).at(0)), class_name, made))
        ADD_FAILURE() << refusal->message;
    takorin_class::store_close(store);
    return made.code;
}

} // namespace class_test

// The desktop program's side of a class: the sign-in kept in the learner's folder and the
// sending of takorin.log's lines, against a running takorin-class: the server stopped and
// started again, a sign-in that ended, a class removed, a queue over its cap, a record
// replaced. Every practice arrives once.
#include "class_fixture.h"
#include "dropping_proxy.h"
#include "server/roster.h"
#include "support/temp_dir.h"
#include "takorin/record/record_line.h"
#include "tools/classlink/class_link.h"
#include "tools/classlink/practice_id.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace class_test;

namespace {

struct Room {
    std::string db, code;
    Server server;
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server.port); }
};

Room open_room(const char* name) {
    Room room;
    std::string why;
    room.db = fresh_database(Backend::sqlite, why);
    room.code = make_teacher_and_class(room.db, "kru", "a good password", name);
    room.server = start_server(room.db);
    return room;
}

// A line a day from 2026-01-01 on, lesson N.
std::string nth_line(int n) {
    char lesson[16];
    std::snprintf(lesson, sizeof lesson, "%02dthai.txt", n % 50);
    return record_line(lesson, 60, 100 + n, n % 7, 1767225600 + int64_t{n} * 86400);
}

void append(const std::filesystem::path& folder, const std::vector<std::string>& lines,
            bool header = false) {
    std::ofstream out(folder / "takorin.log", std::ios::binary | std::ios::app);
    if (header) out << takorin::record_header;
    for (const std::string& line : lines) out << line << "\n";
}

std::string id_of(const std::string& line) {
    takorin::PracticeRecord record;
    EXPECT_TRUE(takorin::parse_record(line.data(), line.size(), record)) << line;
    return practice_id(line.data(), line.size(), record);
}

// The ids the server holds for the learner, oldest first.
std::vector<std::string> stored_ids(const Room& room, const std::string& token) {
    httplib::Client c = client(room.server);
    const auto res = c.Get("/api/practices", {{"Authorization", "Bearer " + token}});
    EXPECT_TRUE(res && res->status == 200);
    std::vector<std::string> ids;
    if (!res) return ids;
    const nlohmann::json body = nlohmann::json::parse(res->body);
    for (const auto& p : body["practices"]) ids.push_back(p["id"].get<std::string>());
    return ids;
}

std::vector<std::string> ids_of(const std::vector<std::string>& lines) {
    std::vector<std::string> ids;
    for (const std::string& line : lines) ids.push_back(id_of(line));
    return ids;
}

class_link::Link signed_in(const Room& room, const std::filesystem::path& folder,
                           const std::string& name, const std::string& pin = "1234") {
    class_link::Link link;
    link.folder = folder.string();
    std::string message;
    EXPECT_TRUE(class_link::sign_in(link, room.url(), room.code, name, pin, message)) << message;
    link.timeout_seconds = 3;
    return link;
}

TEST(ClassLink, EveryLineArrivesOnceThroughAServerStoppedAndStarted) {
    Room room = open_room("ป.4/2");
    const auto pc = test_temp::fresh_dir("link-pc");
    std::vector<std::string> lines = {nth_line(1), nth_line(2)};
    append(pc, lines, true);

    // A wrong PIN for a known name: no sign-in is kept.
    class_link::Link link = signed_in(room, pc, "Malee");
    const auto other = test_temp::fresh_dir("link-other-pc");
    class_link::Link refused;
    refused.folder = other.string();
    std::string message;
    EXPECT_FALSE(class_link::sign_in(refused, room.url(), room.code, "Malee", "9999", message));
    EXPECT_NE(message.find("PIN"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(other / class_link::state_name));
    // The kept sign-in holds a token: the learner's alone.
    struct stat st {};
    ASSERT_EQ(::stat((pc / class_link::state_name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    class_link::Pass pass = class_link::send_pending(link);
    EXPECT_EQ(pass.result, class_link::Sent::all) << pass.message;
    EXPECT_EQ(pass.stored, 2);
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines));

    // The server stops during the lesson: what ends meanwhile waits, in order.
    const int port = room.server.port;
    EXPECT_EQ(stop_server(room.server), 0);
    for (int n : {3, 4}) lines.push_back(nth_line(n));
    append(pc, {lines[2], lines[3]});
    pass = class_link::send_pending(link);
    EXPECT_EQ(pass.result, class_link::Sent::offline);
    EXPECT_EQ(pass.waiting, 2);
    EXPECT_NE(pass.message.find("cannot take the practices now"), std::string::npos)
        << pass.message;

    // Back on its port: the program started again (the kept state read afresh) sends them.
    room.server = start_server(room.db, {"--listen", "127.0.0.1:" + std::to_string(port)});
    ASSERT_EQ(room.server.port, port);
    std::string why;
    ASSERT_TRUE(class_link::load(link, pc.string(), why)) << why;
    link.timeout_seconds = 3;
    pass = class_link::send_pending(link);
    EXPECT_EQ(pass.result, class_link::Sent::all) << pass.message;
    EXPECT_EQ(pass.stored, 2);
    EXPECT_EQ(pass.again, 0);
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines));

    // Another PC with a copy of the same record, the same learner: nothing twice.
    append(other, lines, true);
    class_link::Link second = signed_in(room, other, "Malee");
    pass = class_link::send_pending(second);
    EXPECT_EQ(pass.stored, 0);
    EXPECT_EQ(pass.again, 4);
    // A record replaced by another (a PC wiped and its file copied back, cut short): sent
    // from its start again, and still each practice once.
    std::filesystem::remove(pc / "takorin.log");
    lines.push_back(nth_line(5));
    append(pc, {lines[0], lines[4]}, true);
    pass = class_link::send_pending(link);
    EXPECT_EQ(pass.result, class_link::Sent::all) << pass.message;
    EXPECT_EQ(pass.stored, 1);
    EXPECT_EQ(pass.again, 1);
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines));
    // A practice alike an earlier one (ended in the same second with the same keys) is one
    // more, and stays one when sent again.
    append(pc, {lines[0]});
    pass = class_link::send_pending(link);
    EXPECT_EQ(pass.stored, 1);
    const auto held = stored_ids(room, link.token);
    EXPECT_EQ(held.size(), lines.size() + 1);
    EXPECT_NE(std::find(held.begin(), held.end(), id_of(lines[0]) + "-2"), held.end());
    link.sent = 0;
    pass = class_link::send_pending(link);
    EXPECT_EQ(pass.stored, 0);
    EXPECT_EQ(pass.again, 3);
    // Nothing new: no request, nothing counted.
    pass = class_link::send_pending(link);
    EXPECT_EQ(pass.stored + pass.again + pass.waiting, 0);
    stop_server(room.server);
}

TEST(ClassLink, ASignInThatEndedIsSaidAndKeepsTheRecord) {
    Room room = open_room("ป.5/1");
    struct Case {
        const char* what;
        const char* name;
        void (*end)(takorin_class::Store& store, const std::string& code);
    } cases[] = {
        {"a new PIN", "Somchai",
         [](takorin_class::Store& store, const std::string&) {
             const auto row =
                 takorin_class::store_run(store, "SELECT id, class FROM learners WHERE name = ?",
                                          {std::string("Somchai")})
                     .rows.at(0);
             takorin_class::set_pin(
                 store, {takorin_class::to_int(row[0]), takorin_class::to_int(row[1]), "Somchai"},
                 "4321");
         }},
        {"the class removed", "Ploy",
         [](takorin_class::Store& store, const std::string& code) {
             takorin_class::store_run(store, "DELETE FROM classes WHERE code = ?", {code});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pc = test_temp::fresh_dir("link-ended");
        append(pc, {nth_line(1)}, true);
        class_link::Link link = signed_in(room, pc, c.name);
        ASSERT_EQ(class_link::send_pending(link).stored, 1);
        {
            takorin_class::Store store;
            takorin_class::store_open(store, room.db);
            c.end(store, room.code);
            takorin_class::store_close(store);
        }
        append(pc, {nth_line(2)});
        class_link::Pass pass = class_link::send_pending(link);
        EXPECT_EQ(pass.result, class_link::Sent::signed_out);
        EXPECT_NE(pass.message.find("sign in again with takorin --class " + room.url()),
                  std::string::npos)
            << pass.message;
        // The sign-in is forgotten, the server and the sent point kept; the line stays unsent.
        std::string why;
        ASSERT_TRUE(class_link::load(link, pc.string(), why)) << why;
        EXPECT_TRUE(link.token.empty());
        EXPECT_EQ(link.url, room.url());
        pass = class_link::send_pending(link);
        EXPECT_EQ(pass.result, class_link::Sent::signed_out);
        EXPECT_NE(pass.message.find("not signed in"), std::string::npos) << pass.message;
    }
    stop_server(room.server);
}

TEST(ClassLink, AQueueOverItsCapSendsTheOldestFirstAndLosesNone) {
    Room room = open_room("ป.6/3");
    const auto pc = test_temp::fresh_dir("link-cap");
    std::vector<std::string> lines;
    for (int n = 1; n <= 8; ++n) lines.push_back(nth_line(n));
    append(pc, {lines[0], lines[1], lines[2]}, true);
    // A damaged line and a line cut short at the end never hold the others back.
    {
        std::ofstream out(pc / "takorin.log", std::ios::binary | std::ios::app);
        out << "2\tnot a practice\n";
    }
    append(pc, {lines[3], lines[4], lines[5], lines[6], lines[7]});
    {
        std::ofstream out(pc / "takorin.log", std::ios::binary | std::ios::app);
        out << nth_line(9).substr(0, 20);
    }
    class_link::Link link = signed_in(room, pc, "Nok");
    link.cap = 3;
    class_link::Pass pass = class_link::send_pending(link);
    EXPECT_EQ(pass.result, class_link::Sent::more);
    EXPECT_EQ(pass.stored, 3);
    EXPECT_EQ(pass.waiting, 5);
    EXPECT_NE(pass.message.find("5 more practices wait for the class (3 at a time, the oldest "
                                "first)"),
              std::string::npos)
        << pass.message;
    EXPECT_EQ(stored_ids(room, link.token),
              ids_of({lines[0], lines[1], lines[2]})); // the oldest, in order
    while (pass.result == class_link::Sent::more) pass = class_link::send_pending(link);
    EXPECT_EQ(pass.result, class_link::Sent::all) << pass.message;
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines));
    // The line cut short is sent once it is whole.
    {
        std::ofstream out(pc / "takorin.log", std::ios::binary | std::ios::app);
        out << nth_line(9).substr(20) << "\n";
    }
    lines.push_back(nth_line(9));
    pass = class_link::send_pending(link);
    EXPECT_EQ(pass.stored, 1);
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines));
    stop_server(room.server);
}

TEST(ClassLink, ServerAddresses) {
    struct Case {
        const char* typed;
        const char* url; // nullptr: refused
    } cases[] = {
        {"http://10.0.0.5:8080", "http://10.0.0.5:8080"},
        {"10.0.0.5:8080/", "http://10.0.0.5:8080"},
        {"https://class.school.ac.th", "https://class.school.ac.th"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"", nullptr},
        {"http://", nullptr},
        {"http://host:", nullptr},
        {"http://host:99999", nullptr},
        {"http://host:80/path", nullptr},
        {"http://ho st", nullptr},
    };
    for (const Case& c : cases) {
        std::string url, why;
        const bool ok = class_link::parse_url(c.typed, url, why);
        EXPECT_EQ(ok, c.url != nullptr) << c.typed;
        if (c.url) {
            EXPECT_EQ(url, c.url) << c.typed;
        } else {
            EXPECT_NE(why.find("no server's address"), std::string::npos) << why;
        }
    }
}

} // namespace

namespace {

// The sender of the running program: a line the program adds reaches the class without a
// restart; the last pass at the end sends what came just before it.
TEST(ClassLink, TheSenderFollowsTheRecord) {
    Room room = open_room("ป.1/1");
    const auto pc = test_temp::fresh_dir("link-sender");
    std::vector<std::string> lines = {nth_line(1)};
    append(pc, lines, true);
    class_link::Link link = signed_in(room, pc, "Dao");
    class_link::start(link);
    auto arrived = [&](size_t count) {
        for (int i = 0; i < 600 && stored_ids(room, link.token).size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a guard of 30 s
        return stored_ids(room, link.token);
    };
    EXPECT_EQ(arrived(1), ids_of(lines)); // at start
    lines.push_back(nth_line(2));
    append(pc, {lines[1]});
    EXPECT_EQ(arrived(2), ids_of(lines)); // after a practice
    lines.push_back(nth_line(3));
    append(pc, {lines[2]});
    class_link::stop();
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines)); // at the end
    stop_server(room.server);
}

#ifdef TAKORIN_PROGRAM
// takorin --class itself: the sign-in on the terminal and the record sent, on a machine
// without a display (the program then ends at once with status 1, after its start).
TEST(ClassLink, TheDesktopProgramJoinsAndSends) {
    Room room = open_room("ป.3/2");
    const auto home = test_temp::fresh_dir("link-program");
    const auto folder = home / "takorin";
    std::filesystem::create_directories(folder);
    std::vector<std::string> lines = {nth_line(1), nth_line(2)};
    append(folder, lines, true);
    const std::string takorin = "env XDG_DATA_HOME=" + home.string() +
                                " TAKORIN_DATA_DIR=" TAKORIN_DATA " SDL_VIDEODRIVER=dummy "
                                "SDL_AUDIODRIVER=dummy " TAKORIN_PROGRAM;
    const std::string answers = room.code + "\nMalee\n1234\n";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        const char* says;
    } refusals[] = {
        {{"--class"}, "", 2, "--class needs the class's server"},
        {{"--class", "http://ho st"}, "", 2, "no server's address"},
        {{"--class", room.url()}, "", 1, "the sign-in needs the class code"},
        {{"--class", room.url()}, room.code + "\nMalee\n12\n", 1, "not signed in: "},
        {{"--class", "http://127.0.0.1:1"}, answers, 1, "cannot reach the class"},
    };
    for (const Case& c : refusals) {
        const ProgramRun run = run_command(takorin, c.args, c.input);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_FALSE(std::filesystem::exists(folder / class_link::state_name)) << run.out;
    }

    ProgramRun run = run_command(takorin, {"--class", room.url()}, answers);
    EXPECT_NE(run.out.find("signed in to " + room.url() + " as Malee"), std::string::npos)
        << run.out;
    class_link::Link link;
    std::string why;
    ASSERT_TRUE(class_link::load(link, folder.string(), why)) << why;
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines));

    // The server killed; the practice of the next run waits; the run after it, with the
    // server back, sends it: once.
    const int port = room.server.port;
    kill_server(room.server);
    lines.push_back(nth_line(3));
    append(folder, {lines[2]});
    run = run_command(takorin, {});
    // Said by the first pass, or by the last one when the program ended before it.
    EXPECT_NE(run.out.find("1 not sent yet"), std::string::npos) << run.out;
    room.server = start_server(room.db, {"--listen", "127.0.0.1:" + std::to_string(port)});
    run = run_command(takorin, {});
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines)) << run.out;

    // --class off leaves: the record stays, nothing more is sent.
    run = run_command(takorin, {"--class", "off"});
    EXPECT_NE(run.out.find("left the class at " + room.url()), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(folder / class_link::state_name));
    append(folder, {nth_line(4)});
    run_command(takorin, {});
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines));
    stop_server(room.server);
}
#endif

} // namespace

namespace {

TEST(ClassLink, AnswersLostOnTheWayNeitherLoseNorDoubleAPractice) {
    Room room = open_room("ป.6/1");
    const auto pc = test_temp::fresh_dir("link-proxy");
    class_link::Link link = signed_in(room, pc, "Fah");
    DroppingProxy proxy;
    ASSERT_TRUE(start_proxy(proxy, room.server.port, 3));
    link.url = "http://127.0.0.1:" + std::to_string(proxy.port);
    std::vector<std::string> lines;
    int offline = 0, again = 0;
    for (int n = 1; n <= 30; ++n) {
        lines.push_back(nth_line(n));
        append(pc, {lines.back()}, n == 1);
        for (int tries = 0; tries < 10; ++tries) {
            const class_link::Pass pass = class_link::send_pending(link);
            again += static_cast<int>(pass.again);
            if (pass.result == class_link::Sent::all) break;
            ASSERT_EQ(pass.result, class_link::Sent::offline) << pass.message;
            ++offline;
        }
    }
    stop_proxy(proxy);
    EXPECT_GE(offline, 9);     // every third answer lost
    EXPECT_EQ(again, offline); // each lost answer's practice was stored, and stored once
    EXPECT_EQ(stored_ids(room, link.token), ids_of(lines));
    stop_server(room.server);
}

} // namespace

// takorin-class's figures, printed (a benchmark, not a test: no figure fails it; only
// generous guards against a hang). Practices accepted a second from 40 senders on SQLite;
// the class sheet of a class of 40 with a year of practice; a district of 10,000 learners
// and 1,000,000 practices on PostgreSQL with two server processes (ingest and the sheet);
// the servers' resident memory. BENCH_DISTRICT_PRACTICES sets the district's size.
#include "class_fixture.h"
#include "server/secrets.h"
#include "server/store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

using namespace class_test;
using namespace takorin_class;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// The steady clock is not moved by changes to the system's time, so a difference is never
// negative.
double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Resident memory of a process now and at its highest, in KiB.
std::pair<long, long> resident(pid_t pid) {
    // Linux gives these figures as text. If the process is gone the file cannot be opened and both
    // stay 0, so they are read before the server is stopped.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long now = 0, high = 0;
    for (std::string line; std::getline(status, line);) {
        // rfind from position 0 tests only the beginning of the line. The label is 6 characters
        // long, and atol skips the blanks after it and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) now = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) high = std::atol(line.c_str() + 6);
    }
    return {now, high};
}

// One line serves every practice, as the server tells them apart by id. The three keys add up to
// the totals: 300 + 300 + 300 = 900 right and 10 + 20 + 10 = 40 wrong. It is built once, and C++
// makes that safe when 40 threads ask for it together.
const std::string& practice_line() {
    static const std::string line =
        record_line("05trthai.txt", 300, 900, 40, 1767268800,
                    {{0xBD, {300, 10}}, {0xCB, {300, 20}}, {0xA1, {300, 10}}});
    return line;
}

// Gives "" when there is no answer or a refusal, and leaves it to the caller to report.
std::string join(const Server& server, const std::string& code, const std::string& name) {
    auto res = client(server).Post("/api/join",
                                   json{{"code", code}, {"name", name}, {"pin", "1234"}}.dump(),
                                   "application/json");
    return res && res->status == 200 ? json::parse(res->body)["token"].get<std::string>() : "";
}

// 40 senders, each a learner of its own, each practice in a request of its own, spread
// over the servers; the practices accepted a second.
double ingest(const std::vector<Server*>& servers, const std::string& code, int per_sender,
              const std::string& prefix) {
    constexpr int senders = 40;
    std::vector<std::string> tokens;
    for (int s = 0; s < senders; ++s) {
        // Senders take the servers in turn: with two, the even ones use the first and the odd ones
        // the second. All of them join before the clock starts, so hashing PINs is not part of the
        // rate.
        tokens.push_back(join(*servers[s % servers.size()], code, numbered(prefix, s)));
        if (tokens.back().empty()) ADD_FAILURE() << "cannot join";
    }
    std::atomic<int> accepted{0}, resent{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    // Each thread gets its own copy of s, while the tokens and counters are shared by reference.
    // That holds because all the threads are joined before the function returns.
    for (int s = 0; s < senders; ++s)
        threads.emplace_back([&, s] {
            // Each thread has a client of its own and keeps its connection open, so the rate
            // measures practices and not the opening of connections.
            auto c = client(*servers[s % servers.size()]);
            c.set_keep_alive(true);
            const httplib::Headers auth{{"Authorization", "Bearer " + tokens[s]}};
            // Every sender uses the ids b0, b1 and so on. They do not clash, since an id belongs
            // to its learner and each sender is a different one.
            for (int n = 0; n < per_sender; ++n) {
                const std::string body =
                    json{{"practices", {{{"id", numbered("b", n)}, {"line", practice_line()}}}}}
                        .dump();
                // A connection the server closed as the request went out (a kept-alive one
                // at its end) gets no answer: sent again with the same id, as a learner's
                // program does, it is stored once.
                for (int attempt = 0; attempt < 5; ++attempt) {
                    auto res = c.Post("/api/practices", auth, body, "application/json");
                    if (!res) {
                        ++resent;
                        continue;
                    }
                    // Any answer ends the attempts, a refusal too; only silence is tried again. A
                    // practice stored although its answer was lost is answered 200 the second
                    // time, and so is counted once.
                    if (res->status == 200)
                        ++accepted;
                    else
                        ADD_FAILURE() << "status " << res->status << ": " << res->body;
                    break;
                }
            }
        });
    for (auto& t : threads) t.join();
    // The time runs until the slowest sender is done. With 40 senders of 250 practices each,
    // 10,000 in 4 seconds would be 2,500 a second.
    const double rate = accepted / seconds_since(start);
    // A practice that got no answer in five attempts is missing from the count and shows here.
    EXPECT_EQ(accepted, senders * per_sender);
    if (resent > 0) std::printf("(%d sends got no answer and were sent again)\n", resent.load());
    return rate;
}

// The teacher's class page, signed in, asked for again and again: the median and the
// slowest, in milliseconds.
std::pair<double, double> sheet_times(const Server& server, const std::string& teacher,
                                      const std::string& password, const std::string& class_id) {
    // The client keeps no cookies, so they are carried by hand: the form's cookie goes back with
    // the csrf value from the same page, and the cookie the sign-in returns opens the class page.
    auto c = client(server);
    auto form = c.Get("/teacher");
    std::smatch m;
    // The matches point into this string, so it has to stay alive as long as they are used.
    const std::string page = form->body;
    std::regex_search(page, m, std::regex("name=\"csrf\" value=\"([^\"]+)\""));
    const std::string signin_cookie = form->get_header_value("Set-Cookie");
    const std::string token = m[1].str();
    // Only the part before the first ';' is sent back: the rest of Set-Cookie holds attributes for
    // the browser, not the cookie's value.
    auto res =
        c.Post("/teacher/signin", {{"Cookie", signin_cookie.substr(0, signin_cookie.find(';'))}},
               httplib::Params{{"csrf", token}, {"name", teacher}, {"password", password}});
    const std::string session = res->get_header_value("Set-Cookie");
    const httplib::Headers cookie{{"Cookie", session.substr(0, session.find(';'))}};
    std::vector<double> times;
    // An odd number of requests gives a true middle: after sorting, times[10] has ten on each
    // side.
    for (int i = 0; i < 21; ++i) {
        const auto start = Clock::now();
        auto sheet = c.Get(("/teacher/class/" + class_id).c_str(), cookie);
        times.push_back(seconds_since(start) * 1000);
        if (!sheet || sheet->status != 200) ADD_FAILURE() << "no class sheet";
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// An unknown code gives no rows, and at() then throws, which ends the test instead of measuring
// the wrong page.
std::string class_id_of(Store& store, const std::string& code) {
    return store_run(store, "SELECT id FROM classes WHERE code = ?", {code}).rows.at(0).at(0);
}

// A year of practice for each learner of a class, two a day, straight into the database.
void year_of_practice(Store& store, const std::string& class_id, int learners, int per_learner,
                      const std::string& prefix) {
    // One hash is shared by all these learners, so the PIN is hashed once and not once for each of
    // them; nobody signs in as them here.
    const std::string pin = hash_pin("1234");
    // One transaction around everything: a commit for each of the 29,200 rows would make the
    // filling very slow.
    store_begin(store);
    for (int l = 0; l < learners; ++l) {
        const auto id = store_run(store,
                                  "INSERT INTO learners (class, name, pin, created)"
                                  " VALUES (?, ?, ?, 0) RETURNING id",
                                  {to_int(class_id), numbered(prefix, l), pin})
                            .rows.at(0)
                            .at(0);
        // Practices are 43,200 seconds (12 hours) apart, so 730 of them fill 365 days. The lessons
        // go round from 10 to 24, which keeps their numbers at two digits.
        for (int p = 0; p < per_learner; ++p)
            store_run(store,
                      "INSERT INTO practices (learner, uid, line, started, seconds, right_keys,"
                      " wrong_keys, speed, lesson, layout, received, placed)"
                      " VALUES (?, ?, ?, ?, 300, 900, 40, 172, ?, 'Kedmanee', 0, ?)",
                      {to_int(id), numbered("y", p), practice_line(),
                       int64_t{1767268800} + p * 43200, std::to_string(10 + p % 15) + "trthai.txt",
                       int64_t{1767268800} + p * 43200});
    }
    store_commit(store);
}

TEST(ClassBench, SQLite) {
    std::string why;
    const std::string db = fresh_database(Backend::sqlite, why);
    const std::string code = make_teacher_and_class(db, "Khru", "a long secret", "M.1/1");
    Server server = start_server(db);
    ASSERT_GT(server.port, 0);
    // 40 senders with 250 practices each make 10,000 requests.
    const double rate = ingest({&server}, code, 250, "sender ");
    std::printf("SQLite: %.0f practices accepted a second from 40 senders (goal >= 2,000)\n", rate);

    Store store;
    store_open(store, db);
    // The year goes to a second teacher and class, so the sheet has just its 40 learners and none
    // of the senders above. It is written while the server runs on the same file.
    const std::string yearly = make_teacher_and_class(db, "Khru Year", "a long secret", "M.2/1");
    year_of_practice(store, class_id_of(store, yearly), 40, 730, "learner ");
    const auto [median, slowest] =
        sheet_times(server, "Khru Year", "a long secret", class_id_of(store, yearly));
    store_close(store);
    std::printf("SQLite: the class sheet of 40 learners with a year of practice (29,200): "
                "%.1f ms median, %.1f ms slowest of 21 (goal < 50 ms)\n",
                median, slowest);
    const auto [rss, high] = resident(server.pid);
    std::printf("SQLite: server resident memory %ld KiB, at most %ld KiB\n", rss, high);
    EXPECT_EQ(stop_server(server), 0);
}

// The rows are generated inside PostgreSQL, as sending a million of them one by one would take far
// longer than the measuring. Both servers then work on that one database.
TEST(ClassBench, PostgreSQLDistrict) {
    std::string why;
    const std::string db = fresh_database(Backend::postgres, why);
    if (db.empty()) GTEST_SKIP() << why;
    const char* size = std::getenv("BENCH_DISTRICT_PRACTICES");
    const int64_t practices = size ? std::atoll(size) : 1000000;
    // 10,000 learners in classes of 40 make 250 classes.
    const int64_t learners = 10000, classes = learners / 40;
    const std::string code = make_teacher_and_class(db, "District", "a long secret", "Pilot");
    Store store;
    store_open(store, db);
    const auto start = Clock::now();
    // The district made on the server side: 250 classes of 40, their practices spread
    // over a year.
    const std::string pin = hash_pin("1234");
    store_run(store,
              "INSERT INTO classes (teacher, name, code, created)"
              " SELECT 1, 'class ' || g, 'D' || g, 0 FROM generate_series(1, ?::bigint) AS g",
              {classes});
    // Learner g belongs to class D(g / 40 + 1): 0 to 39 are in D1, 240 to 279 in D7. Inserting in
    // the order of g makes the ids rise with g, which the practices below rely on.
    store_run(store,
              "INSERT INTO learners (class, name, pin, created)"
              " SELECT c.id, 'learner ' || g, ?, 0 FROM generate_series(0, ?::bigint - 1) AS g"
              " JOIN classes c ON c.code = 'D' || (g / 40 + 1) ORDER BY g",
              {pin, learners});
    const int64_t first_learner = to_int(
        store_run(store, "SELECT MIN(id) FROM learners WHERE name LIKE 'learner %'").rows[0][0]);
    // At least 1, because the year's seconds are divided by it below and a small size would make
    // it 0.
    const int64_t per_learner = std::max<int64_t>(practices / learners, 1);
    // g % learners chooses the learner and g / learners the round. With the default size there are
    // 100 rounds, 31,536,000 / 100 = 315,360 seconds apart. So g = 20,007 is learner 7 in round 2,
    // starting 630,720 seconds after the first, with lesson 03.
    store_run(store,
              "INSERT INTO practices (learner, uid, line, started, seconds, right_keys,"
              " wrong_keys, speed, lesson, layout, received, placed)"
              " SELECT ?::bigint + g % ?::bigint, 'd' || g, ?,"
              " 1767268800 + (g / ?::bigint) * ?::bigint, 300, 900, 40, 172,"
              " lpad(((g / ?::bigint) % 25 + 1)::text, 2, '0') || 'trthai.txt', 'Kedmanee', 0,"
              " 1767268800 + (g / ?::bigint) * ?::bigint"
              " FROM generate_series(0, ?::bigint - 1) AS g",
              {first_learner, learners, practice_line(), learners, 31536000 / per_learner, learners,
               learners, 31536000 / per_learner, practices});
    // Settled before the figures: statistics taken, the bulk load's WAL checkpointed.
    store_run(store, "VACUUM ANALYZE");
    // PostgreSQL lets only privileged accounts do this; the cluster's own account is a superuser,
    // as initdb made it.
    store_run(store, "CHECKPOINT");
    std::printf("PostgreSQL: a district of %lld learners and %lld practices made in %.0f s\n",
                static_cast<long long>(learners), static_cast<long long>(practices),
                seconds_since(start));
    const std::string district_class =
        store_run(store, "SELECT id FROM classes WHERE code = 'D7'").rows.at(0).at(0);
    // Every class goes to the teacher who signs in below, so that this teacher's page for D7 can
    // be opened.
    store_run(store, "UPDATE classes SET teacher = (SELECT id FROM teachers WHERE name = ?)",
              {std::string("District")});
    store_close(store);

    Server first = start_server(db), second = start_server(db);
    ASSERT_GT(first.port, 0);
    ASSERT_GT(second.port, 0);
    // The senders join the class "Pilot", 20 through each server, so the class measured next keeps
    // its 40 learners.
    const double rate = ingest({&first, &second}, code, 250, "sender ");
    std::printf("PostgreSQL: %.0f practices accepted a second from 40 senders over two server "
                "processes (goal >= 5,000)\n",
                rate);
    const auto [median, slowest] = sheet_times(first, "District", "a long secret", district_class);
    std::printf("PostgreSQL: the class sheet of a class of 40 in the district: %.1f ms median, "
                "%.1f ms slowest of 21 (goal < 100 ms)\n",
                median, slowest);
    for (Server* s : {&first, &second}) {
        const auto [rss, high] = resident(s->pid);
        std::printf("PostgreSQL: server resident memory %ld KiB, at most %ld KiB\n", rss, high);
    }
    EXPECT_EQ(stop_server(first), 0);
    EXPECT_EQ(stop_server(second), 0);
}

} // namespace

// takorin-class killed (SIGKILL) in the middle of a stream of sends, 100 times over one
// database: every practice it answered as stored is there afterwards, and none twice.
#include "class_fixture.h"
#include "server/store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <random>
#include <set>
#include <thread>

using namespace class_test;
using nlohmann::json;

namespace {

class Kill : public ::testing::TestWithParam<Backend> {};

// Four senders post practices while the server is killed and restarted over the same database. Ids
// are noted only after a 200, and the database is compared with them after the last round.
TEST_P(Kill, EveryPracticeAnsweredAsStoredSurvivesAKill) {
    std::string why;
    const std::string db = fresh_database(GetParam(), why);
    if (db.empty()) GTEST_SKIP() << why;
    const std::string code = make_teacher_and_class(db, "Khru", "a long secret", "Lab");
    const std::string line = record_line("01trthai.txt", 60, 90, 10);

    std::string token;
    std::set<std::string> answered; // ids the server said it had stored
    std::mutex answered_lock;
    // The fixed seed repeats the same targets and delays in each run; the threads' timing still
    // varies.
    std::mt19937 random(40);
    int next_id = 0, sends = 0;
    constexpr int rounds = 100, senders = 4;
    for (int round = 0; round < rounds; ++round) {
        Server server = start_server(db);
        ASSERT_GT(server.port, 0) << "round " << round;
        // Joined in the first round only, so the later rounds also need the token to outlive the
        // kills.
        if (token.empty()) {
            auto res = client(server).Post(
                "/api/join", json{{"code", code}, {"name", "Malee"}, {"pin", "1234"}}.dump(),
                "application/json");
            ASSERT_TRUE(res && res->status == 200);
            token = json::parse(res->body)["token"];
        }
        std::atomic<bool> going{true};
        // Goes on from the last round's count, so no id is used for two new practices, even one
        // whose answer was lost.
        std::atomic<int> id_counter{next_id};
        std::atomic<int> sent{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < senders; ++t) {
            threads.emplace_back([&, t] {
                auto c = client(server);
                c.set_read_timeout(10);
                const httplib::Headers auth{{"Authorization", "Bearer " + token}};
                for (int n = 0; going; ++n) {
                    // 1 to 4 new practices, and now and then one already answered as stored
                    // (the program sends it again when it missed the answer).
                    std::vector<std::string> ids;
                    // Adding t staggers the sizes: at n = 0 the four senders post 1, 2, 3 and 4
                    // practices.
                    for (int k = 0; k <= (n + t) % 4; ++k)
                        ids.push_back(numbered("p", id_counter++));
                    if (n % 5 == 0) {
                        std::lock_guard lock(answered_lock);
                        // The resent id must be accepted again yet stored once, which the
                        // duplicate check at the end relies on.
                        if (!answered.empty()) ids.push_back(*answered.begin());
                    }
                    json list = json::array();
                    for (const std::string& id : ids) list.push_back({{"id", id}, {"line", line}});
                    auto res = c.Post("/api/practices", auth, json{{"practices", list}}.dump(),
                                      "application/json");
                    if (!res) break; // the server is gone
                    if (res->status != 200) continue;
                    ++sent;
                    std::lock_guard lock(answered_lock);
                    // A batch whose answer was lost is not noted. It may still be in the database,
                    // so more can be stored than answered.
                    answered.insert(ids.begin(), ids.end());
                }
            });
        }
        // Killed after 1 to 20 answered sends and a moment more, in the middle of others.
        const int target = 1 + static_cast<int>(random() % 20);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The time limit keeps a round from hanging when all the senders have stopped.
        while (sent < target && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GE(sent, target) << "round " << round << ": the sends did not get through";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        // The kill comes before going is cleared, so the senders are still posting when the server
        // dies.
        kill_server(server);
        going = false;
        for (auto& th : threads) th.join();
        // Read after the joins, when no sender can take another id.
        next_id = id_counter;
        sends += sent;
    }

    takorin_class::Store store;
    takorin_class::store_open(store, db);
    const auto rows = takorin_class::store_run(store, "SELECT uid FROM practices");
    // A multiset keeps repeated ids; if its size equals that of the set made from it, none was
    // stored twice.
    std::multiset<std::string> stored;
    for (const auto& r : rows.rows) stored.insert(r[0]);
    size_t missing = 0;
    for (const std::string& id : answered) missing += stored.count(id) == 0;
    EXPECT_EQ(missing, 0u) << "of " << answered.size() << " answered as stored";
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()).size(), stored.size());
    std::printf("%d kills, %d sends answered, %zu practices answered as stored, %zu stored\n",
                rounds, sends, answered.size(), stored.size());
    takorin_class::store_close(store);
}

INSTANTIATE_TEST_SUITE_P(Backends, Kill, ::testing::Values(Backend::sqlite, Backend::postgres),
                         [](const auto& test) { return backend_name(test.param); });

} // namespace

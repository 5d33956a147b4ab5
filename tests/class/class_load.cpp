// takorin-class under load: 40 learners, each with the desktop program's own sender
// (tools/classlink) over a takorin.log of their own, add a practice every GAP milliseconds for
// SECONDS and send it through a proxy on 127.0.0.1 that cuts one connection in 20 (half of the
// cuts before the request reaches the server, half after it has answered). Nothing may be lost
// or doubled: at the end each learner's practices on the server are exactly the lines of their
// takorin.log, in order, once. Figures printed: practices stored a second, the time a practice
// takes to arrive (the median and the 99th percentile), connections and cuts, sends repeated.
// A benchmark, not a timed test: no figure fails it; a hang guard alone ends a stuck sender.
// TAKORIN_LOAD_SECONDS (default 20) and TAKORIN_LOAD_GAP_MS (default 250) set the run; the
// README's figures are of a 600-second run.
#include "class_fixture.h"
#include "dropping_proxy.h"
#include "support/temp_dir.h"
#include "takorin/record/record_line.h"
#include "tools/classlink/class_link.h"
#include "tools/classlink/practice_id.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

using namespace class_test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int learners = 40, cut_every = 20;

int setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// Practice N of a learner: a practice a minute from 2026-01-01 on, its counts varying.
std::string practice(int n) {
    char lesson[16];
    std::snprintf(lesson, sizeof lesson, "%02dtrthai.txt", 1 + n % 25);
    return record_line(lesson, 60, 100 + n % 400, n % 9, 1767225600 + int64_t{n} * 60);
}

struct Tally {
    std::mutex mutex;
    std::vector<double> arrival_ms; // from the line written to the pass that had it stored
    std::atomic<int64_t> practices{0}, passes{0}, failed_passes{0}, again{0};
};

class Load : public ::testing::TestWithParam<Backend> {};

TEST_P(Load, FortyLearnersThroughACuttingProxyLoseNothingAndDoubleNothing) {
    std::string why;
    const std::string db = fresh_database(GetParam(), why);
    if (db.empty()) GTEST_SKIP() << why;
    const int seconds = setting("TAKORIN_LOAD_SECONDS", 20);
    const int gap_ms = setting("TAKORIN_LOAD_GAP_MS", 250);
    const std::string code = make_teacher_and_class(db, "kru", "a good password", "load");
    Server server = start_server(db);
    ASSERT_GT(server.port, 0);
    DroppingProxy proxy;
    ASSERT_TRUE(start_proxy(proxy, server.port, cut_every, true));
    const std::string via = "http://127.0.0.1:" + std::to_string(proxy.port);

    Tally tally;
    std::vector<class_link::Link> links(learners);
    std::vector<int> written(learners, 0);
    std::atomic<bool> stuck{false};
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int s = 0; s < learners; ++s)
        threads.emplace_back([&, s] {
            class_link::Link& link = links[s];
            const auto folder = test_temp::fresh_dir("load-" + std::to_string(s));
            link.folder = folder.string();
            std::string message;
            // The sign-in goes through the proxy too: tried again when it is cut.
            for (int tries = 0;
                 !class_link::sign_in(link, via, code, numbered("learner ", s), "1234", message);)
                if (++tries == 20) {
                    ADD_FAILURE() << "cannot join: " << message;
                    return;
                }
            link.timeout_seconds = 5;
            for (int n = 1; Clock::now() < end && !stuck; ++n) {
                {
                    std::ofstream out(folder / "takorin.log", std::ios::binary | std::ios::app);
                    if (n == 1) out << takorin::record_header;
                    out << practice(n) << "\n";
                }
                written[s] = n;
                const auto at = Clock::now();
                for (int tries = 0;; ++tries) {
                    const class_link::Pass pass = class_link::send_pending(link);
                    ++tally.passes;
                    tally.again += pass.again;
                    tally.practices += pass.stored;
                    if (pass.result == class_link::Sent::all) break;
                    ++tally.failed_passes;
                    if (pass.result == class_link::Sent::signed_out || tries == 100) {
                        ADD_FAILURE() << "learner " << s << ": " << pass.message;
                        stuck = true; // the hang guard: no sender waits for ever
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                {
                    std::lock_guard lock(tally.mutex);
                    tally.arrival_ms.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - at).count());
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(gap_ms));
            }
        });
    for (std::thread& t : threads) t.join();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    stop_proxy(proxy);

    // Each learner's record on the server, straight from the server: every line once, in order.
    int64_t lines = 0;
    for (int s = 0; s < learners; ++s) {
        if (links[s].token.empty()) continue;
        std::vector<std::string> want;
        PracticeIds ids;
        for (int n = 1; n <= written[s]; ++n) {
            const std::string line = practice(n);
            takorin::PracticeRecord record;
            ASSERT_TRUE(takorin::parse_record(line.data(), line.size(), record));
            want.push_back(next_practice_id(ids, line.data(), line.size(), record));
        }
        auto c = client(server);
        const auto res = c.Get("/api/practices", {{"Authorization", "Bearer " + links[s].token}});
        ASSERT_TRUE(res && res->status == 200);
        std::vector<std::string> stored;
        const nlohmann::json answer = nlohmann::json::parse(res->body);
        for (const auto& p : answer["practices"]) stored.push_back(p["id"]);
        EXPECT_EQ(stored, want) << "learner " << s;
        lines += written[s];
    }
    // Each line was answered for once (the answer that moved the sent point past it): as new,
    // or as known already when the answer before was lost.
    EXPECT_EQ(tally.practices + tally.again, lines);

    std::vector<double>& ms = tally.arrival_ms;
    std::sort(ms.begin(), ms.end());
    const auto centile = [&](double p) {
        return ms.empty() ? 0.0
                          : ms[std::min(ms.size() - 1,
                                        static_cast<size_t>(p * static_cast<double>(ms.size())))];
    };
    std::printf("load (%s): %d learners, %.0f s, a practice each every %d ms, one connection in %d "
                "cut\n  %lld practices stored (%.1f a second), none lost, none doubled\n"
                "  a practice's arrival: median %.1f ms, 99th percentile %.1f ms, longest %.0f ms\n"
                "  %d connections, %d requests and %d answers cut; %lld passes, %lld of them "
                "failed and repeated, %lld practices sent again after a lost answer\n",
                backend_name(GetParam()).c_str(), learners, took, gap_ms, cut_every,
                static_cast<long long>(lines), static_cast<double>(lines) / took, centile(0.5),
                centile(0.99), ms.empty() ? 0.0 : ms.back(), proxy.connections.load(),
                proxy.requests_cut.load(), proxy.answers_cut.load(),
                static_cast<long long>(tally.passes.load()),
                static_cast<long long>(tally.failed_passes.load()),
                static_cast<long long>(tally.again.load()));
    EXPECT_GT(proxy.answers_cut + proxy.requests_cut, 0);
    EXPECT_EQ(stop_server(server), 0) << server_output(server);
}

INSTANTIATE_TEST_SUITE_P(Backends, Load, ::testing::Values(Backend::sqlite, Backend::postgres),
                         [](const auto& test) { return backend_name(test.param); });

} // namespace

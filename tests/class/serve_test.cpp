// takorin-class serve as a school's IT person meets it: the learners' site at /, HTTPS with
// the school's certificate, a backup while it serves.
#include "class_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace class_test;
using nlohmann::json;

namespace {

// Each test starts the server on a database in a fresh folder, talks to it as a browser or a
// learner's program would, and expects status 0 when it stops. The first compares the root page
// with and without a site folder. The second signs a teacher in over HTTPS, carrying the form's
// cookie and token into the post. The third backs up the database while a second thread keeps
// sending practices, then opens the copy with SQLite itself to see what it holds.
TEST(Serve, TheLearnersSiteIsServedAtTheRootOrAPageSaysItIsMissing) {
    const auto dir = test_temp::fresh_dir("site");
    std::filesystem::create_directories(dir / "site");
    // The unnamed stream closes at the end of this statement, so the page is fully on disk before
    // the server starts.
    std::ofstream(dir / "site" / "index.html") << "<!DOCTYPE html><title>takorin</title>";
    const std::string db = (dir / "class.db").string();
    Server with = start_server(db, {"--site", (dir / "site").string()});
    auto res = client(with).Get("/");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "<!DOCTYPE html><title>takorin</title>");
    // A site at the root must not hide the teacher's pages.
    EXPECT_EQ(client(with).Get("/teacher")->status, 200);
    EXPECT_EQ(stop_server(with), 0);

    // Without it the start message says how to build it, and / leads to the teacher's pages.
    Server without = start_server(db);
    res = client(without).Get("/");
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("href=\"/teacher\""), std::string::npos);
    EXPECT_NE(server_output(without).find("web.sh"), std::string::npos);
    EXPECT_NE(server_output(without).find("/teacher"), std::string::npos);
    EXPECT_EQ(stop_server(without), 0);
}

TEST(Serve, OverHttpsTheSessionCookieIsSecure) {
    const auto dir = test_temp::fresh_dir("tls");
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    // -nodes leaves the key without a passphrase, so nothing stops to ask for one.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -keyout " + key + " -out " +
                             cert + " -days 1 -subj /CN=127.0.0.1 >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate";
    const std::string db = (dir / "class.db").string();
    // The account must exist before the sign-in below. Its password is given on standard input.
    ASSERT_EQ(run_program({"teacher", "add", "Khru", "--db", db}, "a long secret\n").status, 0);
    // A key that is not the certificate's is refused at the start.
    EXPECT_EQ(run_program({"serve", "--db", db, "--listen", "127.0.0.1:0", "--tls-cert", cert,
                           "--tls-key", cert})
                  .status,
              1);
    Server server = start_server(db, {"--tls-cert", cert, "--tls-key", key});
    ASSERT_GT(server.port, 0);
    EXPECT_NE(server_output(server).find("https://127.0.0.1:"), std::string::npos);
    httplib::SSLClient c("127.0.0.1", server.port);
    // The certificate is self-signed, so no authority vouches for it and the handshake would fail
    // with verification on.
    c.enable_server_certificate_verification(false);
    auto form = c.Get("/teacher");
    ASSERT_TRUE(form);
    // The form's cookie goes back with the token taken from the same page.
    const std::string signin = form->get_header_value("Set-Cookie");
    EXPECT_NE(signin.find("; Secure"), std::string::npos) << signin;
    const size_t at = form->body.find("name=\"csrf\" value=\"");
    ASSERT_NE(at, std::string::npos);
    // 19 is the length of the searched text, name="csrf" value=", so the token runs from there up
    // to the next quote.
    const std::string token = form->body.substr(at + 19, form->body.find('"', at + 19) - at - 19);
    auto res =
        c.Post("/teacher/signin", {{"Cookie", signin.substr(0, signin.find(';'))}},
               httplib::Params{{"csrf", token}, {"name", "Khru"}, {"password", "a long secret"}});
    ASSERT_TRUE(res);
    // The client does not follow redirects unless told to, so the 303 and the session cookie it
    // carries can be read here.
    EXPECT_EQ(res->status, 303);
    const std::string session = res->get_header_value("Set-Cookie");
    // rfind from position 0 can match only at the start, so the header must begin with the session
    // cookie's name.
    EXPECT_EQ(session.rfind("takorin_session=", 0), 0u);
    EXPECT_NE(session.find("; Secure"), std::string::npos) << session;
    EXPECT_EQ(stop_server(server), 0);
}

TEST(Serve, ABackupWhileServingIsAWholeConsistentCopy) {
    const auto dir = test_temp::fresh_dir("backup");
    const std::string db = (dir / "class.db").string(), copy = (dir / "copy.db").string();
    const std::string code = make_teacher_and_class(db, "Khru", "a long secret", "Lab");
    Server server = start_server(db);
    auto c = client(server);
    const std::string token = json::parse(
        c.Post("/api/join", json{{"code", code}, {"name", "Malee"}, {"pin", "1234"}}.dump(),
               "application/json")
            ->body)["token"];
    const std::string line = record_line("01trthai.txt", 60, 90, 10);
    // Counts the practices the server has answered with 200. It is atomic because the sender adds
    // to it while the test's own thread reads it.
    std::atomic<int> stored{0};
    std::atomic<bool> going{true};
    std::thread sender([&] {
        auto s = client(server);
        // The line is the same each time, and n in the id tells the sends apart. The 5000 bounds
        // the loop should going stay true.
        for (int n = 0; going && n < 5000; ++n) {
            auto res =
                s.Post("/api/practices", {{"Authorization", "Bearer " + token}},
                       json{{"practices", {{{"id", numbered("b", n)}, {"line", line}}}}}.dump(),
                       "application/json");
            if (res && res->status == 200) ++stored;
        }
    });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The backup should meet a database already in use, so wait for 50 stored practices, but no
    // longer than 60 seconds.
    while (stored < 50 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (stored < 50) {
        // FAIL returns from the test, and destroying a thread that was not joined ends the whole
        // program, so the sender is stopped and joined first.
        going = false;
        sender.join();
        FAIL() << "the sends did not get through";
    }
    // Read before the backup starts: these practices are already answered, so the copy must hold
    // at least this many.
    const int before = stored;
    const ProgramRun backup = run_program({"backup", copy, "--db", db});
    const int after = stored;
    going = false;
    // Joined before the ASSERT below, which may return early.
    sender.join();
    ASSERT_EQ(backup.status, 0) << backup.out;
    EXPECT_EQ(stop_server(server), 0);

    sqlite3* copied = nullptr;
    // Read-only and without the create flag, so a missing copy fails here instead of being made
    // empty.
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &copied, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Gives the first column of the first row as text, or "" when there is no row. The text is
    // copied into the string before finalize, which frees SQLite's own buffer.
    auto one = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(copied, sql, -1, &st, nullptr);
        std::string value = sqlite3_step(st) == SQLITE_ROW
                                ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                : "";
        sqlite3_finalize(st);
        return value;
    };
    EXPECT_EQ(one("PRAGMA integrity_check"), "ok");
    // In delete mode the copy needs no -wal file beside it, so the one file can be carried away
    // alone.
    EXPECT_EQ(one("PRAGMA journal_mode"), "delete");
    const int copied_practices = std::stoi(one("SELECT COUNT(*) FROM practices"));
    EXPECT_GE(copied_practices, before);
    EXPECT_LE(copied_practices, after);
    EXPECT_EQ(one("SELECT name FROM learners"), "Malee");
    sqlite3_close(copied);
    EXPECT_FALSE(std::filesystem::exists(dir / "copy.db-wal"));

    // What it will not write over, and a database that is not there.
    std::filesystem::create_directories(dir / "a-folder");
    // The link's target does not exist, so a backup that followed the link would create it. The
    // check after the loop looks for that.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "a-link");
    for (const auto& target : {dir / "a-folder", dir / "a-link"}) {
        const ProgramRun refused = run_program({"backup", target.string(), "--db", db});
        EXPECT_EQ(refused.status, 1) << target;
        EXPECT_NE(refused.out.find("not a plain file"), std::string::npos) << refused.out;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
    EXPECT_EQ(run_program({"backup", copy, "--db", (dir / "none.db").string()}).status, 1);
}

} // namespace

// The teacher's pages against a running takorin-class, on SQLite and on PostgreSQL: sign-in,
// classes, the class sheet and its CSV and printable sheet, a learner's page, the class's
// weakest keys, managing learners; sessions, CSRF tokens, limits and escaping.
#include "class_fixture.h"
#include "server/roster.h"
#include "server/sheet.h"
#include "tools/report/report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <regex>

using namespace class_test;
using nlohmann::json;

namespace {

// A browser's part: the cookies it keeps, the forms' tokens it reads from the pages.
struct Browser {
    // Not owned: the server must outlive the browser, and must be set before the first request.
    const Server* server = nullptr;
    std::map<std::string, std::string> cookies;

    // Sends every kept cookie, whatever its path or expiry, and no Cookie header at all while the
    // jar is empty.
    httplib::Headers headers() const {
        std::string jar;
        for (const auto& [name, value] : cookies) jar += name + "=" + value + "; ";
        return jar.empty() ? httplib::Headers{} : httplib::Headers{{"Cookie", jar}};
    }
    // Keeps the name and value and drops the attributes: in "takorin_session=abc; HttpOnly" eq is
    // 15 and end is 19, which leaves the 3 characters of abc. A later cookie of the same name
    // replaces the earlier one. Expiry is not followed, so a cookie the server clears stays in the
    // jar with its new value.
    void keep(const httplib::Result& res) {
        if (!res) return;
        for (size_t i = 0; i < res->get_header_value_count("Set-Cookie"); ++i) {
            const std::string c = res->get_header_value("Set-Cookie", i);
            const size_t eq = c.find('='), end = c.find(';');
            cookies[c.substr(0, eq)] = c.substr(eq + 1, end - eq - 1);
        }
    }
    // Each request uses a new client, so only the cookies tie one request to the next.
    httplib::Result get(const std::string& path) {
        auto c = client(*server);
        auto res = c.Get(path.c_str(), headers());
        keep(res);
        return res;
    }
    // A redirect is handed back and not followed, so the tests can check the 303 and its Location.
    httplib::Result post(const std::string& path, const httplib::Params& form) {
        auto c = client(*server);
        auto res = c.Post(path.c_str(), headers(), form);
        keep(res);
        return res;
    }
    // Takes the first form token on the page, or an empty string when there is none, as on a page
    // without forms.
    static std::string csrf(const std::string& page) {
        std::smatch m;
        return std::regex_search(page, m, std::regex("name=\"csrf\" value=\"([^\"]+)\""))
                   ? m[1].str()
                   : "";
    }
    // The page is fetched first because the form's token is checked against a cookie that comes
    // with it. A wrong password is answered with a 303 too, so the status alone does not prove
    // success: a session cookie with a value must have arrived as well.
    bool sign_in(const std::string& name, const std::string& password) {
        const std::string token = csrf(get("/teacher")->body);
        auto res =
            post("/teacher/signin", {{"csrf", token}, {"name", name}, {"password", password}});
        return res && res->status == 303 && cookies.count("takorin_session") &&
               !cookies["takorin_session"].empty();
    }
    // Makes a class through its form; its id.
    std::string make_class(const std::string& name) {
        const std::string token = csrf(get("/teacher")->body);
        auto res = post("/teacher/classes", {{"csrf", token}, {"name", name}});
        if (!res || res->status != 303) return "";
        // The new class's id is what follows the prefix in the redirect: "/teacher/class/17" gives
        // "17".
        return res->get_header_value("Location").substr(std::string("/teacher/class/").size());
    }
};

// Gives an empty string unless the page shows exactly six capitals or digits, so callers that need
// a code check the result or the join that follows.
std::string join_code(const std::string& page) {
    std::smatch m;
    return std::regex_search(page, m, std::regex("class=\"code\">([A-Z0-9]{6})<")) ? m[1].str()
                                                                                   : "";
}

// Every test gets a database and a server of its own, on each backend, with the first of two
// teachers already signed in. Tests may therefore rename, remove or lock accounts without touching
// one another.
class Pages : public ::testing::TestWithParam<Backend> {
  protected:
    std::string db;
    Server server;
    Browser teacher;

    void SetUp() override {
        std::string why;
        db = fresh_database(GetParam(), why);
        if (db.empty()) GTEST_SKIP() << why;
        // The accounts are made through the command line before the server starts. The second
        // teacher is there for tests that need someone with a valid session but no right to the
        // first one's classes.
        for (const auto& [name, password] : {std::pair{"Khru Somsri", "correct horse"},
                                             std::pair{"Khru Anan", "battery staple"}}) {
            const ProgramRun added =
                run_program({"teacher", "add", name, "--db", db}, std::string(password) + "\n");
            ASSERT_EQ(added.status, 0) << added.out;
        }
        server = start_server(db);
        ASSERT_GT(server.port, 0);
        teacher.server = &server;
        ASSERT_TRUE(teacher.sign_in("Khru Somsri", "correct horse"));
    }
    void TearDown() override {
        // TearDown also runs when SetUp skipped or failed, and then there may be no server to
        // stop. The status check makes every test also require that the server shuts down with 0.
        if (server.pid > 0) { EXPECT_EQ(stop_server(server), 0) << server_output(server); }
    }
    // Posts as the learner's program does: JSON with a bearer token, no cookies. An empty token
    // sends no Authorization header, which is what joining needs.
    httplib::Result api(const std::string& path, const json& body, const std::string& token = "") {
        auto c = client(server);
        httplib::Headers h;
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        return c.Post(path.c_str(), h, body.dump(), "application/json");
    }
    // Returns the learner's token, or an empty string for any refusal. The same call serves a new
    // learner and one coming back with the right PIN.
    std::string join(const std::string& code, const std::string& name, const std::string& pin) {
        auto res = api("/api/join", {{"code", code}, {"name", name}, {"pin", pin}});
        return res && res->status == 200 ? json::parse(res->body)["token"].get<std::string>() : "";
    }
    // A failed ASSERT leaves only this function, not the test that called it; the test goes on and
    // is still marked as failed.
    void send(const std::string& token, const std::string& id, const std::string& line) {
        // The extra pair of braces makes an array of one practice; without it the JSON library
        // would build the practice object itself in place of the list.
        auto res = api("/api/practices", {{"practices", {{{"id", id}, {"line", line}}}}}, token);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
};

// Two Thai keys in the program's code, and the practices' days: noon, so that the server's
// time zone keeps them on their dates.
constexpr uint8_t thai_one = 0xBD, thai_two = 0xCB;
// Read as UTC, 1767268800 is 12:00 on 1 January 2026, and one more day is 86400 seconds.
constexpr int64_t january_1 = 1767268800, january_2 = january_1 + 86400;

// Sends three practices with known counts and follows the same numbers through the class sheet,
// its CSV, the printable sheets, the key table and the learner's page. Each figure expected below
// can be worked out from the three sends.
TEST_P(Pages, TheClassSheetShowsWhatTheLearnersSent) {
    const std::string id = teacher.make_class("M.1/1");
    ASSERT_FALSE(id.empty());
    const auto page = teacher.get("/teacher/class/" + id);
    ASSERT_EQ(page->status, 200);
    const std::string code = join_code(page->body);
    ASSERT_EQ(code.size(), 6u) << page->body;

    // The two learners join before anything is sent, as each practice is filed under the learner
    // whose token comes with it.
    const std::string malee = join(code, "Malee", "1234"), niran = join(code, "Niran", "5678");
    ASSERT_FALSE(malee.empty());
    // Malee: two Thai practices, missing the second key most; the latest is the slower one.
    send(malee, "m1",
         record_line("03trthai.txt", 120, 300, 30, january_1,
                     {{thai_one, {150, 5}}, {thai_two, {150, 25}}}));
    send(malee, "m2",
         record_line("01trthai.txt", 60, 90, 10, january_2,
                     {{thai_one, {45, 2}}, {thai_two, {45, 8}}}));
    // Has no wrong keys, so this learner's list of weakest keys must come out empty.
    send(niran, "n1", record_line("02tr_eng.txt", 300, 1000, 0, january_1, {{'a', {1000, 0}}}));

    // In the row checked below, 0:00 is this week's time, as the practices are dated to fixed days
    // in January 2026, and 0:03 is 120 + 60 seconds.
    auto sheet = teacher.get("/teacher/class/" + id);
    ASSERT_EQ(sheet->status, 200);
    EXPECT_NE(sheet->body.find(">Malee</a>"), std::string::npos);
    EXPECT_NE(sheet->body.find(">Niran</a>"), std::string::npos);
    // The class sheet's times are hours and minutes: Malee's 3 minutes in all.
    EXPECT_NE(sheet->body.find(">Malee</a></td><td>0:00</td><td>0:03</td>"), std::string::npos)
        << sheet->body;

    // Sorting by best speed, highest first, puts 200 before 135. The highest lesson is 03 although
    // the latest practice was lesson 01. Accuracy of 390 in 430 is 90.7 and is expected as 90, cut
    // down and not rounded. The weakest keys run from the worst: 33 wrong of 228 comes before 7 of
    // 202.
    auto csv = teacher.get("/teacher/class/" + id + "/sheet.csv?sort=best&order=desc");
    ASSERT_EQ(csv->status, 200);
    EXPECT_EQ(csv->get_header_value("Content-Type"), "text/csv; charset=utf-8");
    // Speeds are (right - wrong) * 60 / seconds: Malee 135 and 80 (latest), Niran 200;
    // accuracy over all keys: 390 of 430 and 1000 of 1000.
    EXPECT_EQ(csv->body, "learner,seconds this week,seconds in all,practices,highest lesson,"
                         "latest net speed,best net speed,accuracy %,weakest keys\n"
                         "Niran,0,300,1,02tr_eng.txt,200,200,100,\n"
                         "Malee,0,180,2,03trthai.txt,80,135,90," +
                             key_text(thai_two) + " " + key_text(thai_one) + "\n");
    // Sorted by name the other way round, and over a range that leaves out 1 January.
    csv = teacher.get("/teacher/class/" + id + "/sheet.csv?sort=name&order=desc&from=2026-01-02");
    ASSERT_EQ(csv->status, 200);
    // A learner with no practice in the range keeps a row of zeros and empty cells. The other is
    // left with the second practice alone: 60 seconds, lesson 01, and 80 as both latest and best
    // speed. The line break at the start and the two rows in one string check the order as well.
    EXPECT_NE(csv->body.find("\nNiran,0,0,0,,0,0,,\nMalee,0,60,1,01trthai.txt,80,80,"),
              std::string::npos)
        << csv->body;

    auto print = teacher.get("/teacher/class/" + id + "/print");
    ASSERT_EQ(print->status, 200);
    EXPECT_NE(print->body.find("@page{size:A4"), std::string::npos);
    EXPECT_NE(print->body.find("Printed 20"), std::string::npos);
    // On paper the name stands in a plain cell, without the link it has on the screen.
    EXPECT_NE(print->body.find("<td>Malee</td>"), std::string::npos);

    // The figures add up both Thai practices: 25 + 8 = 33 misses, out of 150 + 25 + 45 + 8 = 228
    // presses of the second key. Both rows are searched for as one string, so the worse key must
    // come directly before the other.
    auto keys = teacher.get("/teacher/class/" + id + "/keys");
    ASSERT_EQ(keys->status, 200);
    // The second key is the Kedmanee key Malee misses most; English has Niran, who misses
    // none.
    EXPECT_NE(keys->body.find("<tr><td>" + key_text(thai_two) + "</td><td>1 / 1</td><td>33</td>" +
                              "<td>228</td></tr>\n<tr><td>" + key_text(thai_one)),
              std::string::npos)
        << keys->body;
    EXPECT_NE(keys->body.find("English — 1"), std::string::npos);

    const std::string learner_link = "/teacher/learner/";
    const size_t at = sheet->body.find(learner_link);
    ASSERT_NE(at, std::string::npos);
    std::smatch m;
    // Matching the name right after the number picks this learner's link and not the other's. The
    // match holds iterators into the page, so sheet has to stay alive until the id has been read
    // from m.
    ASSERT_TRUE(std::regex_search(sheet->body, m, std::regex("/teacher/learner/(\\d+)\">Malee")));
    auto learner = teacher.get("/teacher/learner/" + m[1].str());
    ASSERT_EQ(learner->status, 200);
    EXPECT_NE(learner->body.find("<svg"), std::string::npos);
    EXPECT_NE(learner->body.find("2026-01-01"), std::string::npos);
    // A practice's time as the learner's own sheet and progress screen write it.
    EXPECT_NE(learner->body.find("<td>03trthai.txt</td><td>Kedmanee</td><td>2:00 min</td>"),
              std::string::npos)
        << learner->body;
    auto sheet_of_one = teacher.get("/teacher/learner/" + m[1].str() + "/print");
    ASSERT_EQ(sheet_of_one->status, 200);
    EXPECT_NE(sheet_of_one->body.find("Typing results — Malee"), std::string::npos);
    EXPECT_NE(sheet_of_one->body.find("size: A4"), std::string::npos);
}

// Lab PCs whose clocks are days wrong: their practices are placed by the server's clock (by
// how far the PC's clock was off as it sent), in order among the others and in this week's
// time; the learner's page says what the PC's clock said, beside the date it shows.
TEST_P(Pages, PracticesFromAPcWhoseClockIsDaysWrongArePlacedByTheServersClock) {
    const std::string id = teacher.make_class("M.1/1");
    const std::string code = join_code(teacher.get("/teacher/class/" + id)->body);
    const std::string token = join(code, "Malee", "1234");
    ASSERT_FALSE(token.empty());
    // Taken once and used for every practice, so the expected times share one base; the bounds
    // further down allow for the time the sends take.
    const int64_t now = static_cast<int64_t>(std::time(nullptr)), day = 86400;
    struct Sent {
        const char* id;
        int64_t pc_clock_off; // how far the PC's clock is ahead of the server's
        bool says_clock;      // the sender gives its clock
        int64_t ago;          // when the practice ended, on the server's clock
    } sent[] = {
        {"right", 0, true, 1500},
        {"behind", -3 * day, true, 900},
        {"ahead", 5 * day, true, 300},
        {"ahead-unsaid", 2 * day, false, 60}, // no clock: no later than it arrived
    };
    for (const Sent& s : sent) {
        // record_line writes its times at +07:00.
        const int64_t pc_start = now + s.pc_clock_off - s.ago - 60 + 7 * 3600;
        json body = {
            {"practices",
             {{{"id", s.id}, {"line", record_line("01trthai.txt", 60, 90, 10, pc_start)}}}}};
        // The server learns the PC's error by comparing this with its own clock. For "behind" the
        // clock sent is 259200 seconds low, and the practice's times are low by the same amount,
        // so the two cancel out.
        if (s.says_clock) body["clock"] = now + s.pc_clock_off;
        auto res = api("/api/practices", body, token);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    auto c = client(server);
    const json back =
        json::parse(c.Get("/api/practices", {{"Authorization", "Bearer " + token}})->body);
    std::vector<std::string> order;
    for (const json& p : back["practices"]) order.push_back(p["id"]);
    // The list comes back oldest first by the server's clock, the order in which the rows were
    // written. Going by the PCs' own clocks, "behind" would come first and "ahead" last.
    EXPECT_EQ(order, (std::vector<std::string>{"right", "behind", "ahead", "ahead-unsaid"}));
    int64_t this_week = 0;
    for (size_t i = 0; i < back["practices"].size(); ++i) {
        const json& p = back["practices"][i];
        const int64_t placed = p["placed"], received = p["received"];
        // Each practice lasts 60 seconds, so a start later than this would put its end after its
        // arrival. For the one sent without a clock, which claims to lie two days ahead, this is
        // the only bound checked.
        EXPECT_LE(placed, received - 60) << order[i];
        // Matches sent[i] to the i-th practice returned, which holds only because the order was
        // checked above.
        if (sent[i].says_clock) {
            // The true start is 60 seconds before the end, at now - ago - 60; the two bounds leave
            // 30 seconds either way.
            EXPECT_GE(placed, now - sent[i].ago - 90) << order[i];
            EXPECT_LE(placed, now - sent[i].ago - 30) << order[i];
        }
        // Worked out from the placed times and not fixed at 240: just after a week begins, some of
        // the practices, up to 25 minutes old, belong to the week before.
        if (placed >= takorin_class::week_start(received)) this_week += 60;
    }
    const std::string csv = teacher.get("/teacher/class/" + id + "/sheet.csv")->body;
    // In all there are always 4 x 60 = 240 seconds and 4 practices; only the week's share can
    // vary.
    EXPECT_NE(csv.find("\nMalee," + std::to_string(this_week) + ",240,4,"), std::string::npos)
        << csv;

    std::smatch m;
    const std::string sheet = teacher.get("/teacher/class/" + id)->body;
    ASSERT_TRUE(std::regex_search(sheet, m, std::regex("/teacher/learner/(\\d+)\">Malee")));
    const std::string page = teacher.get("/teacher/learner/" + m[1].str())->body;
    size_t labels = 0;
    // Stepping on by one after each hit keeps the search from finding the same label again.
    for (size_t at = 0; (at = page.find("PC clock: ", at)) != std::string::npos; ++at) ++labels;
    EXPECT_EQ(labels, 3u) << page; // the three wrong clocks, not the right one
}

// Tries the same pages and forms as someone without a session, as the teacher without a right
// token, as another teacher, and with a cookie from before sign-out. The names "Injected" and
// "Malee" show whether anything got through or leaked out.
TEST_P(Pages, NothingIsShownOrChangedWithoutASessionOrItsToken) {
    const std::string id = teacher.make_class("M.2/1");
    const std::string code = join_code(teacher.get("/teacher/class/" + id)->body);
    ASSERT_FALSE(join(code, "Malee", "1234").empty());
    std::smatch m;
    const std::string page = teacher.get("/teacher/class/" + id)->body;
    ASSERT_TRUE(std::regex_search(page, m, std::regex("/teacher/learner/(\\d+)\"")));
    const std::string learner = "/teacher/learner/" + m[1].str(), cls = "/teacher/class/" + id;

    Browser stranger{&server, {}};
    for (const std::string& path :
         {cls, cls + "/sheet.csv", cls + "/print", cls + "/keys", learner, learner + "/print"}) {
        // A page asked for without a session redirects to the sign-in page and must not carry the
        // learner's name even in the redirect's body.
        auto res = stranger.get(path);
        EXPECT_EQ(res->status, 303) << path;
        EXPECT_EQ(res->get_header_value("Location"), "/teacher") << path;
        EXPECT_EQ(res->body.find("Malee"), std::string::npos) << path;
    }
    const std::string csrf = Browser::csrf(teacher.get(cls)->body);
    ASSERT_FALSE(csrf.empty());
    // Apart from the token, the fields are ones the server would accept, so a refusal comes from
    // the missing session or token and not from a bad value. The forms cover making, changing and
    // removing, and signing out.
    const std::pair<std::string, httplib::Params> forms[] = {
        {"/teacher/classes", {{"name", "Injected"}}},
        {cls + "/learners", {{"name", "Injected"}, {"pin", "1111"}}},
        {learner + "/rename", {{"name", "Injected"}}},
        {learner + "/pin", {{"pin", "1111"}}},
        {learner + "/remove", {{"sure", "yes"}}},
        {"/teacher/signout", {}},
    };
    for (const auto& [path, fields] : forms) {
        // No session is answered with 401, and a session without the right token with 403, so the
        // two refusals can be told apart.
        EXPECT_EQ(stranger.post(path, fields)->status, 401) << path;
        // The teacher's own session without the form's token, and with another's.
        EXPECT_EQ(teacher.post(path, fields)->status, 403) << path;
        httplib::Params wrong = fields;
        // Dropping the first character and adding one gives a token of the right length and the
        // wrong content, so a check of length alone would not pass.
        wrong.emplace("csrf", csrf.substr(1) + "x");
        EXPECT_EQ(teacher.post(path, wrong)->status, 403) << path;
    }
    // A sign-in form sent from elsewhere has no token of its own cookie.
    EXPECT_EQ(
        stranger.post("/teacher/signin", {{"name", "Khru Somsri"}, {"password", "correct horse"}})
            ->status,
        403);
    // The removal was among the refused forms, so the learner must still be listed, and under the
    // old name.
    const std::string after = teacher.get(cls)->body;
    EXPECT_EQ(after.find("Injected"), std::string::npos);
    EXPECT_NE(after.find(">Malee</a>"), std::string::npos);
    EXPECT_EQ(teacher.get("/teacher")->body.find("Injected"), std::string::npos);

    // Another teacher sees none of it: not the class, not its learner, not their forms.
    Browser other{&server, {}};
    ASSERT_TRUE(other.sign_in("Khru Anan", "battery staple"));
    const std::string other_csrf = Browser::csrf(other.get("/teacher")->body);
    EXPECT_EQ(other.get("/teacher")->body.find("M.2/1"), std::string::npos);
    for (const std::string& path : {cls, cls + "/sheet.csv", cls + "/print", cls + "/keys", learner,
                                    learner + "/print", std::string("/teacher/class/999999")})
        EXPECT_EQ(other.get(path)->status, 404) << path;
    // These carry the other teacher's own valid token, so they get past the token check and are
    // stopped by ownership. The answer is 404, the same as for a class that does not exist, which
    // gives away nothing about whose it is.
    for (const auto& [path, fields] : forms) {
        // These two name no class or learner, so they would rightly work for the other teacher:
        // one makes a class, the other ends the session.
        if (path == "/teacher/classes" || path == "/teacher/signout") continue;
        httplib::Params with = fields;
        with.emplace("csrf", other_csrf);
        EXPECT_EQ(other.post(path, with)->status, 404) << path;
    }
    EXPECT_NE(teacher.get(cls)->body.find(">Malee</a>"), std::string::npos);

    // Signed out, the old cookie opens nothing.
    const std::string old = teacher.cookies["takorin_session"];
    EXPECT_EQ(teacher.post("/teacher/signout", {{"csrf", csrf}})->status, 303);
    Browser replay{&server, {{"takorin_session", old}}};
    EXPECT_EQ(replay.get(cls)->status, 303);
}

// Five wrong passwords are each answered as an ordinary failure; the sixth attempt has the right
// password and is still refused with 429, so guessing on cannot succeed.
TEST_P(Pages, SignInIsLimitedAndItsCookieIsHttpOnlyAndStrict) {
    Browser b{&server, {}};
    const std::string form = b.get("/teacher")->body;
    const std::string token = Browser::csrf(form);
    for (int i = 0; i < 5; ++i) {
        auto res = b.post(
            "/teacher/signin",
            {{"csrf", token}, {"name", "Khru Anan"}, {"password", "guess " + std::to_string(i)}});
        EXPECT_EQ(res->status, 303);
        EXPECT_EQ(res->get_header_value("Location"), "/teacher?failed=1");
    }
    auto res = b.post("/teacher/signin",
                      {{"csrf", token}, {"name", "Khru Anan"}, {"password", "battery staple"}});
    EXPECT_EQ(res->status, 429) << res->body;
    // Being refused must not leave a session behind, even though the password was right.
    EXPECT_FALSE(b.cookies.count("takorin_session"));
    // The other teacher's account is not locked by it.
    Browser c{&server, {}};
    const std::string fresh = Browser::csrf(c.get("/teacher")->body);
    res = c.post("/teacher/signin",
                 {{"csrf", fresh}, {"name", "Khru Somsri"}, {"password", "correct horse"}});
    ASSERT_EQ(res->status, 303);
    const std::string set = res->get_header_value("Set-Cookie");
    EXPECT_NE(set.find("HttpOnly"), std::string::npos) << set;
    EXPECT_NE(set.find("SameSite=Strict"), std::string::npos) << set;
    // A browser does not return a Secure cookie over plain HTTP, so with that mark nobody could
    // stay signed in on this server.
    EXPECT_EQ(set.find("Secure"), std::string::npos) << "plain HTTP: " << set;
    auto page = c.get("/teacher");
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"),
              std::string::npos);
}

TEST_P(Pages, StoredTextsAreEscapedOnEveryPage) {
    // Starts by closing a quoted attribute and its tag, so it would break out whether a page puts
    // the name in an attribute or between tags.
    const std::string hostile_class = "\"><img src=x onerror=alert(1)>";
    const std::string id = teacher.make_class(hostile_class);
    ASSERT_FALSE(id.empty());
    const std::string code = join_code(teacher.get("/teacher/class/" + id)->body);
    const std::string hostile = "<script>alert('x')</script>";
    const std::string token = join(code, hostile, "1234");
    ASSERT_FALSE(token.empty());
    // A spreadsheet would run a cell that begins with an equals sign as a formula; this name is
    // for the CSV check at the end.
    ASSERT_FALSE(join(code, "=HYPERLINK(\"http://x\")", "1234").empty());
    // Gives the learner a practice, so the learner's page and the key table are checked with
    // content in them.
    send(token, "h1", record_line("01trthai.txt", 60, 90, 10));
    std::smatch m;
    const std::string sheet = teacher.get("/teacher/class/" + id)->body;
    // Finds the link only if the name after it is already escaped.
    ASSERT_TRUE(std::regex_search(sheet, m, std::regex("/teacher/learner/(\\d+)\">&lt;script")));
    const std::string cls = "/teacher/class/" + id, learner = "/teacher/learner/" + m[1].str();
    for (const std::string& path : {std::string("/teacher"), cls, cls + "/print", cls + "/keys",
                                    learner, learner + "/print"}) {
        const std::string body = teacher.get(path)->body;
        // The search is for the bare tags, so it holds only while the pages use no script or img
        // element of their own; adding one means changing this check.
        EXPECT_EQ(body.find("<script"), std::string::npos) << path;
        EXPECT_EQ(body.find("<img"), std::string::npos) << path;
    }
    EXPECT_NE(sheet.find("&lt;script&gt;alert('x')&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(sheet.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    // The cell gets an apostrophe in front, which makes it plain text in a spreadsheet, and is
    // quoted with its inner quotes doubled, as CSV requires.
    const std::string csv = teacher.get(cls + "/sheet.csv")->body;
    EXPECT_NE(csv.find("\"'=HYPERLINK(\"\"http://x\"\")\""), std::string::npos) << csv;
}

// Follows one learner through the teacher's forms: added, joined, renamed, given a new PIN and
// removed. The learner's tokens are tried after each change that should end them.
TEST_P(Pages, TheTeacherAddsRenamesAndRemovesLearnersAndResetsAPin) {
    const std::string id = teacher.make_class("M.3/2");
    const std::string cls = "/teacher/class/" + id;
    std::string page = teacher.get(cls)->body;
    const std::string code = join_code(page), csrf = Browser::csrf(page);
    struct Case {
        httplib::Params form;
        int status;
    } adds[] = {
        {{{"name", "Dao"}, {"pin", "4455"}}, 303},
        {{{"name", "Dao"}, {"pin", "1111"}}, 409},
        {{{"name", "Ploy"}, {"pin", "44a5"}}, 400},
        {{{"name", ""}, {"pin", "1234"}}, 400},
        {{{"name", "Ploy"}}, 400},
        {{{"name", std::string("bad\xff")}, {"pin", "1234"}}, 400},
    };
    // The rows run in order, as the 409 needs the first row's learner to exist. Every form gets a
    // valid token, so the statuses come from the fields: a PIN with a letter, an empty name, no
    // PIN at all, a name that is not UTF-8.
    for (Case& c : adds) {
        c.form.emplace("csrf", csrf);
        EXPECT_EQ(teacher.post(cls + "/learners", c.form)->status, c.status);
    }
    // The teacher's list: the learner joins with the PIN the teacher gave.
    EXPECT_TRUE(join(code, "Dao", "0000").empty());
    // The wrong PIN just before must neither open the record nor make a second learner of the same
    // name.
    const std::string first = join(code, "Dao", "4455");
    ASSERT_FALSE(first.empty());
    // Sent under the first token, to be counted again under the second.
    send(first, "d1", record_line("01trthai.txt", 60, 90, 10));

    std::smatch m;
    page = teacher.get(cls)->body;
    ASSERT_TRUE(std::regex_search(page, m, std::regex("/teacher/learner/(\\d+)\">Dao")));
    const std::string learner = "/teacher/learner/" + m[1].str();
    EXPECT_EQ(teacher.post(learner + "/rename", {{"csrf", csrf}, {"name", "Dao Ruang"}})->status,
              303);
    EXPECT_NE(teacher.get(learner)->body.find("<h1>Dao Ruang</h1>"), std::string::npos);
    // A PIN that is too short is refused before the real change, so the steps after it rest on
    // 9090 alone.
    EXPECT_EQ(teacher.post(learner + "/pin", {{"csrf", csrf}, {"pin", "12"}})->status, 400);
    EXPECT_EQ(teacher.post(learner + "/pin", {{"csrf", csrf}, {"pin", "9090"}})->status, 303);
    // The old token ends with the old PIN; the new PIN opens the same record.
    auto c = client(server);
    EXPECT_EQ(c.Get("/api/practices", {{"Authorization", "Bearer " + first}})->status, 401);
    const std::string second = join(code, "Dao Ruang", "9090");
    ASSERT_FALSE(second.empty());
    auto back = c.Get("/api/practices", {{"Authorization", "Bearer " + second}});
    // The one practice was sent before the rename and the new PIN, so the record stayed with the
    // learner through both.
    EXPECT_EQ(json::parse(back->body)["practices"].size(), 1u);
    // Removing asks for the box to be ticked, then takes the learner and the record away.
    EXPECT_EQ(teacher.post(learner + "/remove", {{"csrf", csrf}})->status, 400);
    EXPECT_EQ(teacher.post(learner + "/remove", {{"csrf", csrf}, {"sure", "yes"}})->status, 303);
    EXPECT_EQ(teacher.get(learner)->status, 404);
    // Removal also ends the learner's current token, not only the teacher's view of the record.
    EXPECT_EQ(c.Get("/api/practices", {{"Authorization", "Bearer " + second}})->status, 401);
    EXPECT_EQ(teacher.get(cls)->body.find("Dao"), std::string::npos);
}

TEST_P(Pages, MalformedFormsAndQueriesAreRefusedNeverFailed) {
    const std::string id = teacher.make_class("M.4/4");
    const std::string cls = "/teacher/class/" + id;
    const std::string csrf = Browser::csrf(teacher.get(cls)->body);
    // In turn: no date at all, a month 13, a day February lacks, a range that ends before it
    // starts, and a zero byte followed by one that is not UTF-8.
    for (const char* query : {"?from=yesterday", "?to=2026-13-01", "?from=2026-02-30",
                              "?from=2026-05-01&to=2026-04-01", "?from=%00%ff"}) {
        for (const std::string& path : {cls, cls + "/sheet.csv", cls + "/print", cls + "/keys"}) {
            auto res = teacher.get(path + query);
            // An empty result means that no answer came, as when the server has crashed; only with
            // an answer is there a status to compare.
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 400) << path << query;
        }
    }
    // An unknown sort or order is not an error, unlike a bad date: the page is shown all the same.
    EXPECT_EQ(teacher.get(cls + "?sort=nonsense'--&order=up")->status, 200);
    // Twenty digits do not fit in a 64-bit integer, so the id must be refused as unknown without
    // overflowing into some other class's number.
    EXPECT_EQ(teacher.get("/teacher/class/99999999999999999999")->status, 404);
    EXPECT_EQ(teacher.post("/teacher/classes", {{"csrf", csrf}, {"name", "  "}})->status, 400);
    EXPECT_EQ(
        teacher.post("/teacher/classes", {{"csrf", csrf}, {"name", std::string(81, 'c')}})->status,
        400);
    EXPECT_EQ(
        teacher
            .post("/teacher/classes", {{"csrf", csrf}, {"name", "x'); DELETE FROM classes; --"}})
            ->status,
        303);
    // The class made first is still listed, so the DELETE in the name just accepted was stored as
    // text.
    EXPECT_NE(teacher.get("/teacher")->body.find("M.4/4"), std::string::npos);
}

TEST_P(Pages, SqlInEveryFieldIsOnlyText) {
    // Pasted into a query, this would close the quoted value, make the condition true and then
    // drop a table.
    const std::string sql = "x' OR '1'='1'; DROP TABLE teachers; --";
    // Sign-in: the name and the password.
    for (const auto& [name, password] :
         {std::pair{sql, std::string("anything")}, std::pair{std::string("Khru Somsri"), sql}}) {
        Browser b{&server, {}};
        const std::string token = Browser::csrf(b.get("/teacher")->body);
        auto res =
            b.post("/teacher/signin", {{"csrf", token}, {"name", name}, {"password", password}});
        // The answer is that of an ordinary wrong name or password: the true condition let nobody
        // in and no query failed.
        EXPECT_EQ(res->get_header_value("Location"), "/teacher?failed=1") << name;
    }
    // Joining: the code, the name, the PIN.
    const std::string id = teacher.make_class(sql);
    ASSERT_FALSE(id.empty());
    const std::string code = join_code(teacher.get("/teacher/class/" + id)->body);
    // The first 12 characters are "x' OR '1'='1", left open so that a query's own closing quote
    // would complete them. The answer is that no such class exists.
    EXPECT_EQ(
        api("/api/join", {{"code", sql.substr(0, 12)}, {"name", "a"}, {"pin", "1234"}})->status,
        404);
    EXPECT_EQ(api("/api/join", {{"code", code}, {"name", "a"}, {"pin", "1' OR '1'='1"}})->status,
              400);
    // As a learner's name the same text is allowed, and must be stored letter for letter.
    const std::string token = join(code, sql, "1234");
    ASSERT_FALSE(token.empty());
    // The learner's forms.
    std::smatch m;
    const std::string page = teacher.get("/teacher/class/" + id)->body;
    ASSERT_TRUE(std::regex_search(page, m, std::regex("/teacher/learner/(\\d+)\"")));
    const std::string csrf = Browser::csrf(page), learner = "/teacher/learner/" + m[1].str();
    // The added 2 makes the new name differ from the one joined with, so the heading checked at
    // the end proves that the rename took effect.
    EXPECT_EQ(teacher.post(learner + "/rename", {{"csrf", csrf}, {"name", sql + "2"}})->status,
              303);
    EXPECT_EQ(teacher.post(learner + "/pin", {{"csrf", csrf}, {"pin", "1' --"}})->status, 400);
    EXPECT_EQ(teacher.get(learner + "?from=2026-01-01'--")->status, 400);
    // Everything is there as it was typed, and both teachers can still sign in.
    EXPECT_NE(teacher.get(learner)->body.find("<h1>" + sql + "2</h1>"), std::string::npos);
    // Signing in reads the teachers' accounts, so it would fail if the DROP TABLE had run.
    Browser other{&server, {}};
    EXPECT_TRUE(other.sign_in("Khru Anan", "battery staple"));
    EXPECT_NE(teacher.get("/teacher")->body.find(">" + sql + "</a>"), std::string::npos);
}

// Runs every test once for each backend and ends its name with the backend's, so a failure shows
// which database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, Pages, ::testing::Values(Backend::sqlite, Backend::postgres),
                         [](const auto& test) { return backend_name(test.param); });

} // namespace

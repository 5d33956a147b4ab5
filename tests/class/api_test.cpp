// The learners' API against a running takorin-class, on SQLite and on PostgreSQL alike.
#include "class_fixture.h"
#include "takorin/record/record_line.h"

#include <cctype>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace class_test;
using nlohmann::json;

namespace {

// Each test gets a database, a class and a server process of its own, so nothing one test stores
// can be seen by another. The parameter chooses the database and the tests themselves do not
// depend on it.
class Api : public ::testing::TestWithParam<Backend> {
  protected:
    // The class's code is made up when the class is, so tests read it from here. The database's
    // address is kept because the restart test starts a second server on it.
    std::string db, code;
    Server server;

    // The order matters: the class has to be in the database before anyone can join it, and the
    // server is started last, on a database already filled through the store.
    void SetUp() override {
        std::string why;
        db = fresh_database(GetParam(), why);
        // An empty address comes only from PostgreSQL. When it is installed but did not start,
        // fresh_database has already recorded a failure, so this skip does not hide it.
        if (db.empty()) GTEST_SKIP() << why;
        code = make_teacher_and_class(db, "Khru Somsri", "correct horse", "M.1/1");
        server = start_server(db);
        // The port stays 0 when the server did not start, and a fatal failure here keeps the
        // test's body from running.
        ASSERT_GT(server.port, 0);
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped or failed SetUp too, when there may be no
        // process to stop. Expecting 0 makes a server that crashed, or had to be killed, fail the
        // test even if its answers were right.
        if (server.pid > 0) { EXPECT_EQ(stop_server(server), 0) << server_output(server); }
    }

    // Each call opens a new connection, so requests share nothing but the token. An empty token
    // sends no Authorization header at all, which is how the tests ask without signing in. The
    // result holds no response when no answer came.
    httplib::Result post(const std::string& path, const std::string& body,
                         const std::string& token = "") {
        auto c = client(server);
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return c.Post(path.c_str(), headers, body, "application/json");
    }
    httplib::Result get(const std::string& path, const std::string& token = "") {
        auto c = client(server);
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return c.Get(path.c_str(), headers);
    }
    // Returns the new token, or "" after recording a failure. ASSERT macros cannot be used in a
    // function that returns a value, so a test that must not go on without a token checks for ""
    // itself.
    std::string join(const std::string& name, const std::string& pin) {
        auto res = post("/api/join", json{{"code", code}, {"name", name}, {"pin", pin}}.dump());
        if (!res || res->status != 200) {
            ADD_FAILURE() << "join " << name << ": " << (res ? res->body : "no answer");
            return "";
        }
        return json::parse(res->body)["token"];
    }
    // The list becomes a JSON array in the order given, repetitions included, so a test can send
    // practices out of order or the same id twice.
    static std::string practices(const std::vector<std::pair<std::string, std::string>>& list) {
        json items = json::array();
        // The inner braces become a JSON object because each part is a pair that begins with a
        // string.
        for (const auto& [id, line] : list) items.push_back({{"id", id}, {"line", line}});
        return json{{"practices", items}}.dump();
    }
};

// The practices start one day (86,400 seconds) apart and their ids run the same way, so the
// expected order is a, b, c, d although c is sent first. Ids decide what counts as a repetition:
// the second request must add only the new one.
TEST_P(Api, SentPracticesAreStoredOnceAndReadBackInOrder) {
    const std::string token = join("Malee", "1234");
    const std::string a = record_line("01trthai.txt", 300, 400, 20, 1767225600);
    const std::string b = record_line("02trthai.txt", 120, 200, 5, 1767312000);
    const std::string c = record_line("01tr_eng.txt", 60, 100, 1, 1767398400);
    // Sent out of order, the last with its newline as the record file has it.
    auto res =
        post("/api/practices", practices({{"pc7-3", c + "\n"}, {"pc7-1", a}, {"pc7-2", b}}), token);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(json::parse(res->body), (json{{"stored", 3}, {"again", 0}}));
    // The answer was lost and the program sends them again, with one new practice.
    const std::string d = record_line("03trthai.txt", 90, 150, 9, 1767484800);
    res = post("/api/practices", practices({{"pc7-1", a}, {"pc7-2", b}, {"pc7-4", d}}), token);
    ASSERT_EQ(res->status, 200) << res->body;
    // pc7-1 and pc7-2 are known by now and only pc7-4 is new. A repetition is counted and is no
    // error, so a program that lost an answer can send everything again.
    EXPECT_EQ(json::parse(res->body), (json{{"stored", 1}, {"again", 2}}));

    res = get("/api/practices", token);
    ASSERT_EQ(res->status, 200) << res->body;
    const json back = json::parse(res->body);
    EXPECT_EQ(back["learner"], "Malee");
    ASSERT_EQ(back["practices"].size(), 4u);
    const char* ids[] = {"pc7-1", "pc7-2", "pc7-3", "pc7-4"};
    const std::string lines[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back["practices"][i]["id"], ids[i]);
        // For pc7-3 the expected line has no newline although it was sent with one, so the server
        // has to take it off before storing.
        EXPECT_EQ(back["practices"][i]["line"], lines[i]);
    }
    // The same as a record file the learner's program reads.
    res = get("/api/record", token);
    ASSERT_EQ(res->status, 200);
    // The header comes first and each line ends with one newline, the last one too. A newline kept
    // from c would show here as an empty line.
    EXPECT_EQ(res->body,
              std::string(takorin::record_header) + a + "\n" + b + "\n" + c + "\n" + d + "\n");
}

// The wrong PINs add up through the whole test. The table's last row is the first of them and the
// loop near the end gives four more. The correct sign-in between them does not clear the count,
// and the two malformed PINs must not add to it, or the loop would meet 429 too early.
TEST_P(Api, JoiningChecksTheCodeThePinAndLimitsWrongPins) {
    const std::string first = join("Somchai", "4321");
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(
        post("/api/practices", practices({{"x1", record_line("01trthai.txt", 60, 50, 2)}}), first)
            ->status,
        200);
    // Each row breaks one thing, so its status shows which check refused it. An unknown code is
    // 404, a malformed or missing field 400, and only the last row, well formed throughout, gets
    // as far as a wrong PIN and 401.
    struct Case {
        json body;
        int status;
    } cases[] = {
        {{{"code", "ZZZZZZ"}, {"name", "Somchai"}, {"pin", "4321"}}, 404},
        {{{"code", code}, {"name", "Somchai"}, {"pin", "12345"}}, 400},
        {{{"code", code}, {"name", "Somchai"}, {"pin", "12a4"}}, 400},
        {{{"code", code}, {"name", ""}, {"pin", "1234"}}, 400},
        {{{"code", code}, {"name", "   "}, {"pin", "1234"}}, 400},
        {{{"code", code}, {"name", std::string(61, 'n')}, {"pin", "1234"}}, 400},
        {{{"code", code}, {"name", "tab\there"}, {"pin", "1234"}}, 400},
        {{{"code", code}, {"pin", "1234"}}, 400},
        {{{"code", 12}, {"name", "Somchai"}, {"pin", "4321"}}, 400},
        {{{"code", code}, {"name", "Somchai"}, {"pin", "1111"}}, 401},
    };
    for (const Case& c : cases) {
        auto res = post("/api/join", c.body.dump());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.body.dump() << " -> " << res->body;
        // A body that is not JSON makes parse throw, which GoogleTest also reports as a failure.
        EXPECT_TRUE(json::parse(res->body).contains("error")) << res->body;
    }
    // The code in small letters, the right PIN: a new token for the same learner, who sees
    // the practice sent from the other PC.
    std::string lower = code;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto res =
        post("/api/join", json{{"code", lower}, {"name", "Somchai"}, {"pin", "4321"}}.dump());
    ASSERT_EQ(res->status, 200) << res->body;
    const std::string second = json::parse(res->body)["token"];
    // A different token alone would not show that this is the same learner; the one practice found
    // through it does.
    EXPECT_NE(second, first);
    EXPECT_EQ(json::parse(get("/api/practices", second)->body)["practices"].size(), 1u);
    // Four more wrong PINs make five: from then on even the right one waits.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(
            post("/api/join", json{{"code", code}, {"name", "Somchai"}, {"pin", "0000"}}.dump())
                ->status,
            401);
    // The same name and PIN were accepted a moment ago, so 429 can only come from the count of
    // wrong ones.
    res = post("/api/join", json{{"code", code}, {"name", "Somchai"}, {"pin", "4321"}}.dump());
    EXPECT_EQ(res->status, 429) << res->body;
    // Another learner of the same lab (the same address) still joins.
    EXPECT_FALSE(join("Niran", "2222").empty());
}

// Ids are unique for one learner, not for the whole database, and a token opens only the record of
// the learner it was given to.
TEST_P(Api, ALearnerReadsAndWritesOnlyTheirOwnRecord) {
    const std::string malee = join("Malee", "1234"), niran = join("Niran", "5678");
    const std::string line = record_line("01trthai.txt", 60, 80, 4);
    ASSERT_EQ(post("/api/practices", practices({{"same-id", line}}), malee)->status, 200);
    // Niran's practice of the same id is his own, not a repetition of Malee's.
    auto res = post("/api/practices", practices({{"same-id", line}}), niran);
    EXPECT_EQ(json::parse(res->body)["stored"], 1);
    EXPECT_EQ(json::parse(get("/api/practices", malee)->body)["practices"].size(), 1u);
    EXPECT_EQ(json::parse(get("/api/practices", niran)->body)["learner"], "Niran");
    // None of these is anyone's token: no header at all, a made-up word, a real token one
    // character short, which must not match by its beginning, and one of 200 characters.
    for (const std::string& token : {std::string(), std::string("not-a-token"),
                                     malee.substr(0, malee.size() - 1), std::string(200, 'a')}) {
        // Both ways of reading and the one of writing are tried with each token, since each
        // address has to check it.
        for (int ask = 0; ask < 3; ++ask) {
            auto r = ask == 0   ? get("/api/practices", token)
                     : ask == 1 ? get("/api/record", token)
                                : post("/api/practices", practices({{"z", line}}), token);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->status, 401) << "token '" << token << "': " << r->body;
            EXPECT_TRUE(json::parse(r->body).contains("error"));
        }
    }
    // Had one of the refused writes with id "z" been stored for Malee, there would be two.
    EXPECT_EQ(json::parse(get("/api/practices", malee)->body)["practices"].size(), 1u);
}

// All the requests use one learner's token, so the empty list at the end covers every row of the
// table, the valid practice sent beside a bad one included.
TEST_P(Api, BadRequestsAreRefusedWithAMessageAndStoreNothing) {
    const std::string token = join("Malee", "1234");
    const std::string line = record_line("01trthai.txt", 60, 80, 4);
    json many = json::array();
    // The 501 practices are valid and have different ids, so only their number can be the reason
    // for the refusal.
    for (int i = 0; i < 501; ++i) {
        std::string id = "m";
        id += std::to_string(i);
        many.push_back({{"id", id}, {"line", line}});
    }
    // The last three characters are cut off, as when a write stopped halfway.
    std::string torn = line.substr(0, line.size() - 3);
    // The bodies are text, not json values, because some of them are not JSON. The one that is not
    // UTF-8 is written by hand, as dump() throws on such bytes. The largest is 3 << 20 = 3,145,728
    // spaces, above the 2,097,152 bytes of 2 MiB.
    struct Case {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"not JSON", "practices please", 400},
        {"JSON not an object", "[1,2,3]", 400},
        {"no list", R"({"practices": {}})", 400},
        {"empty object", "{}", 400},
        {"a number for the id", json{{"practices", {{{"id", 5}, {"line", line}}}}}.dump(), 400},
        {"no line", json{{"practices", {{{"id", "a"}}}}}.dump(), 400},
        {"empty id", practices({{"", line}}), 400},
        {"id too long", practices({{std::string(65, 'i'), line}}), 400},
        {"SQL in the id", practices({{"1'); DROP TABLE practices; --", line}}), 400},
        {"markup in the id", practices({{"<script>", line}}), 400},
        {"the header line", practices({{"h", std::string(takorin::record_header)}}), 400},
        {"a torn line", practices({{"t", torn}}), 400},
        {"two lines in one", practices({{"t2", line + "\n" + line}}), 400},
        {"garbage line", practices({{"g", "1\tgarbage"}}), 400},
        {"an id twice", practices({{"d", line}, {"d", line}}), 400},
        {"not UTF-8", "{\"practices\": [{\"id\": \"\xff\xfe\", \"line\": \"x\"}]}", 400},
        {"too many practices", json{{"practices", many}}.dump(), 413},
        {"a body over 2 MiB", std::string(3 << 20, ' '), 413},
        // One good practice before a bad one: the request is refused whole.
        {"good then bad", practices({{"ok1", line}, {"bad", "nonsense"}}), 400},
    };
    for (const Case& c : cases) {
        auto res = post("/api/practices", c.body, token);
        // Even the body that is too large must get an answer, not just a closed connection.
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        // With exceptions off, parse gives a discarded value for a body that is not JSON, so the
        // failure below can still name the case.
        const json answer = json::parse(res->body, nullptr, false);
        EXPECT_TRUE(answer.is_object() && answer.contains("error")) << c.what << ": " << res->body;
    }
    for (const Case& c : {Case{"join: not JSON", "{", 400}, Case{"join: a list", "[]", 400}}) {
        auto res = post("/api/join", c.body);
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
    }
    EXPECT_EQ(get("/api/nothing")->status, 404);
    EXPECT_EQ(json::parse(get("/api/practices", token)->body)["practices"].size(), 0u);
}

// The sign-in's list of names: the class's learners who can join, by the class's code in any
// case; a wrong code is refused as at joining.
TEST_P(Api, TheClassListNamesTheLearnersWhoCanJoin) {
    // They join in an order different from the one expected below, so the list cannot pass by
    // keeping the order of joining.
    for (const char* name : {"Niran", "<b>Dao</b>", "มาลี"})
        ASSERT_FALSE(join(name, "1234").empty());
    std::string lower = code;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto res = get("/api/class?code=" + lower);
    ASSERT_EQ(res->status, 200) << res->body;
    const json list = json::parse(res->body);
    EXPECT_EQ(list["class"], "M.1/1");
    // The names are in byte order: '<' comes before 'N', and both before the Thai letters. The
    // outer parentheses keep the macro from splitting its argument at the commas.
    EXPECT_EQ(list["learners"], (json{"<b>Dao</b>", "Niran", "มาลี"}));
    // A missing, empty or overlong code is 400 and a well-formed but unknown one 404. The first
    // DROP row decodes to 8 characters and is simply looked up; the second decodes to 24, more
    // than the 17 already refused above it.
    struct Case {
        std::string path;
        int status;
    } cases[] = {
        {"/api/class", 400},
        {"/api/class?code=", 400},
        {"/api/class?code=" + std::string(17, 'A'), 400},
        {"/api/class?code=NOSUCH", 404},
        {"/api/class?code=%27%3BDROP--", 404},
        {"/api/class?code=%27%3B%20DROP%20TABLE%20classes%3B--", 400},
    };
    for (const Case& c : cases) {
        auto r = get(c.path);
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, c.status) << c.path << ": " << r->body;
        EXPECT_TRUE(json::parse(r->body).contains("error")) << c.path;
    }
    EXPECT_EQ(get("/api/class?code=" + code)->status, 200); // the tables are all there
}

// A learner's settings file follows them: stored whole, read back by that learner alone;
// anything but a settings file is refused with a message.
TEST_P(Api, TheSettingsFileIsKeptForItsLearner) {
    const std::string malee = join("Malee", "1234"), niran = join("Niran", "5678");
    // Unlike post and get, this sends the header in any case, so an empty token goes out as
    // "Bearer " with nothing after it.
    auto put = [&](const std::string& body, const std::string& token) {
        auto c = client(server);
        return c.Put("/api/settings", {{"Authorization", "Bearer " + token}}, body,
                     "application/json");
    };
    // Null means that nothing is kept yet. An answer without the key, such as an error, reads as
    // null too, so refusals are checked by their status instead.
    auto settings = [&](const std::string& token) {
        return json::parse(get("/api/settings", token)->body)["settings"];
    };
    EXPECT_TRUE(settings(malee).is_null());
    // Seven bytes: Pattachote, sound off, colours, lesson 12.
    const std::string file = "AAAOD/8BDA==";
    ASSERT_EQ(put(json{{"settings", file}}.dump(), malee)->status, 200);
    EXPECT_EQ(settings(malee), file);
    EXPECT_TRUE(settings(niran).is_null());
    // A second file replaces the first; there is one for each learner.
    ASSERT_EQ(put(json{{"settings", "AQEODwcBAA=="}}.dump(), malee)->status, 200);
    EXPECT_EQ(settings(malee), "AQEODwcBAA==");

    // The length is checked after decoding: 8 characters without padding are 6 bytes, 12 with one
    // '=' are 8, and only 12 with two '=' give the 7 wanted. Adding "AA" puts characters after the
    // padding.
    struct Case {
        const char* what;
        std::string body, token;
        int status;
    } cases[] = {
        {"no token", json{{"settings", file}}.dump(), "", 401},
        {"a wrong token", json{{"settings", file}}.dump(), "nonsense", 401},
        {"not JSON", "settings", malee, 400},
        {"no settings", "{}", malee, 400},
        {"a number", R"({"settings": 7})", malee, 400},
        {"not base64", json{{"settings", "not base64!"}}.dump(), malee, 400},
        {"six bytes", json{{"settings", "AAAODwcB"}}.dump(), malee, 400},
        {"eight bytes", json{{"settings", "AAAODwcBDAw="}}.dump(), malee, 400},
        {"something after it", json{{"settings", file + "AA"}}.dump(), malee, 400},
        {"SQL", json{{"settings", "'); DROP TABLE learner_settings; --"}}.dump(), malee, 400},
    };
    for (const Case& c : cases) {
        auto res = put(c.body, c.token);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        EXPECT_TRUE(json::parse(res->body).contains("error")) << c.what;
    }
    // The file is still the second one, so no refused request touched it.
    EXPECT_EQ(settings(malee), "AQEODwcBAA==");
    EXPECT_EQ(get("/api/settings", "nonsense")->status, 401);

    // Signed out on a shared PC: that token is no one's any more; the learner's other
    // sign-ins and what they keep stay.
    const std::string again = join("Malee", "1234");
    EXPECT_EQ(post("/api/signout", "{}")->status, 401);
    ASSERT_EQ(post("/api/signout", "{}", malee)->status, 200);
    EXPECT_EQ(get("/api/settings", malee)->status, 401);
    // Signing out again is refused like any unknown token, which shows that the token itself is
    // gone.
    EXPECT_EQ(post("/api/signout", "{}", malee)->status, 401);
    EXPECT_EQ(settings(again), "AQEODwcBAA==");
}

TEST_P(Api, NamesAreStoredAsTheyWereGivenWhateverTheyHold) {
    // Besides quotes and markup there are "?" and "$1", the marks for values in the store's
    // statements and in PostgreSQL's. A name put into the statement's text would be changed or
    // break it.
    const std::string names[] = {"Robert'); DROP TABLE learners; --", "<script>alert(1)</script>",
                                 "สมหญิง ใจดี", "a \"quoted\" name", "back\\slash ? $1"};
    for (const std::string& name : names) {
        const std::string token = join(name, "1234");
        ASSERT_FALSE(token.empty()) << name;
        const auto res = get("/api/practices", token);
        // The name has to come back byte for byte: nothing is escaped for HTML or SQL in what the
        // API returns.
        EXPECT_EQ(json::parse(res->body)["learner"], name);
    }
    // Every one of them is a learner of the class, and the tables are all there.
    EXPECT_FALSE(join("after them", "9999").empty());
}

// The token from before the restart is used after it, so sign-ins must be kept in the database as
// well as practices, not in the server's memory.
TEST_P(Api, WhatWasStoredIsThereAfterARestart) {
    const std::string token = join("Malee", "1234");
    ASSERT_EQ(
        post("/api/practices", practices({{"r1", record_line("01trthai.txt", 60, 80, 4)}}), token)
            ->status,
        200);
    ASSERT_EQ(stop_server(server), 0) << server_output(server);
    // The output is read before server is assigned again, since the new server writes to another
    // file.
    EXPECT_NE(server_output(server).find("stopped"), std::string::npos);
    server = start_server(db);
    EXPECT_EQ(json::parse(get("/api/practices", token)->body)["practices"].size(), 1u);
}

// Runs each test once for each backend and ends its name with the backend's, so one backend can be
// picked with a filter. GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Backends, Api, ::testing::Values(Backend::sqlite, Backend::postgres),
                         [](const auto& test) { return backend_name(test.param); });

} // namespace

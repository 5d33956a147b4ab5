// takorin-class's command line: its answers, the teacher's account, the schema's version.
#include "class_fixture.h"
#include "server/roster.h"
#include "server/secrets.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace class_test;

namespace {

// Each row holds the arguments, the exit status expected and a piece of text the output must
// contain. Command lines refused as wrong end with 2; the backup row is well formed but fails as
// it runs, so it ends with 1.
TEST(ClassCommandLine, AnswersAndRefusals) {
    CommandCase cases[] = {
        {{"--version"}, 0, "takorin-class 1."},
        {{"--help"}, 0, "takorin-class teacher add NAME"},
        {{"--help", "serve"}, 2, "takes nothing beside it"},
        {{}, 2, "what to do"},
        {{"dance"}, 2, "unknown command dance"},
        {{"serve", "--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"serve", "--listen", "localhost"}, 2, "is not ADDR:PORT"},
        {{"serve", "--listen", "127.0.0.1:99999"}, 2, "is not ADDR:PORT"},
        {{"serve", "--listen", "::1:80"}, 2, "is not ADDR:PORT"},
        {{"serve", "--tls-cert", "a.pem"}, 2, "go together"},
        {{"serve", "--db"}, 2, "--db needs"},
        {{"teacher", "remove", "x"}, 2, "teacher add NAME"},
        {{"backup"}, 2, "backup FILE"},
        {{"backup", "x.db", "--db", "postgresql://nobody@127.0.0.1/none"}, 1, "pg_dump"},
    };
    const std::string dir = test_temp::fresh_dir("cli").string();
    for (CommandCase& c : cases) {
        std::vector<std::string> args = c.args;
        // Rows that name no database get one under the test's own directory, so "dance" runs as
        // "dance --db DIR/c.db". Three kinds are left as written: --help and --version, the empty
        // command line, and rows with a --db of their own. Adding a path to "serve --db" would
        // give the option its value and hide the refusal being tested.
        if (args.empty() || (args[0] != "--help" && args[0] != "--version")) {
            bool has_db = false;
            for (const auto& a : args) has_db = has_db || a == "--db";
            if (!has_db && !args.empty()) {
                args.push_back("--db");
                args.push_back(dir + "/c.db");
            }
        }
        const ProgramRun run = run_program(args);
        std::string all;
        for (const auto& a : c.args) all += a + " ";
        EXPECT_EQ(run.status, c.status) << all << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << all << "\n" << run.out;
    }
}

// The password goes to the program as the text in run_program's second argument, not among the
// options. Each refused call differs from a good one in one respect, and the database is read at
// the end to see that the refusals changed nothing.
TEST(ClassCommandLine, TeacherAddSetsAnArgon2idPasswordOnce) {
    const std::string db = (test_temp::fresh_dir("teacher") / "class.db").string();
    const ProgramRun added =
        run_program({"teacher", "add", "Khru Malee", "--db", db}, "a long secret\n");
    ASSERT_EQ(added.status, 0) << added.out;
    const ProgramRun again =
        run_program({"teacher", "add", "Khru Malee", "--db", db}, "other secret\n");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.out.find("exists already"), std::string::npos) << again.out;
    const ProgramRun short_one =
        run_program({"teacher", "add", "Khru Dang", "--db", db}, "short\n");
    EXPECT_EQ(short_one.status, 1);
    EXPECT_NE(short_one.out.find("at least 8"), std::string::npos) << short_one.out;
    // The earlier refusal left this name free, so status 1 here comes from the empty input and not
    // from a name already taken.
    EXPECT_EQ(run_program({"teacher", "add", "Khru Dang", "--db", db}, "").status, 1);
    const ProgramRun nobody =
        run_program({"teacher", "password", "Nobody", "--db", db}, "a new secret\n");
    EXPECT_EQ(nobody.status, 1);

    ASSERT_TRUE(takorin_class::secrets_start());
    takorin_class::Store store;
    takorin_class::store_open(store, db);
    // Queries again on each call, so the use after the password change sees what the other process
    // wrote while this store stayed open.
    auto stored = [&] {
        return takorin_class::store_run(store, "SELECT password FROM teachers WHERE name = ?",
                                        {std::string("Khru Malee")})
            .rows.at(0)
            .at(0);
    };
    const std::string hash = stored();
    // rfind from position 0 can only match at the very start, which makes this a prefix test.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_TRUE(takorin_class::check_password(hash, "a long secret"));
    // The refused second add brought this password; had it replaced the first, this check would
    // pass.
    EXPECT_FALSE(takorin_class::check_password(hash, "other secret"));
    // One row: neither the two refused adds nor the password change for an unknown name created an
    // account.
    EXPECT_EQ(takorin_class::store_run(store, "SELECT COUNT(*) FROM teachers").rows[0][0], "1");
    ASSERT_EQ(
        run_program({"teacher", "password", "Khru Malee", "--db", db}, "a new secret\n").status, 0);
    EXPECT_TRUE(takorin_class::check_password(stored(), "a new secret"));
    takorin_class::store_close(store);
}

// A database of the first schema, its practices without a time on the server's clock nor
// learners' settings: brought up to date at start, each practice placed at its PC's time.
TEST(ClassCommandLine, ADatabaseOfTheFirstSchemaIsBroughtUpToDate) {
    namespace tc = takorin_class;
    // An old database is made by building a current one, filling it and then taking away what
    // later schemas added.
    const std::string db = (test_temp::fresh_dir("first") / "class.db").string();
    make_teacher_and_class(db, "kru", "a good password", "M.1/1");
    tc::Store store;
    tc::store_open(store, db);
    tc::store_run(store, "INSERT INTO learners (class, name, pin, created)"
                         " SELECT id, 'Malee', '', 0 FROM classes");
    // placed is stored as 0 and received is 100 seconds after started, so the 1767225600 expected
    // at the end can come only from started.
    tc::store_run(store,
                  "INSERT INTO practices (learner, uid, line, started, seconds, right_keys,"
                  " wrong_keys, speed, lesson, layout, received, placed)"
                  " SELECT id, 'a', 'x', 1767225600, 60, 80, 4, 76, '01trthai.txt', 'Kedmanee',"
                  " 1767225700, 0 FROM learners");
    // As the first version left it.
    tc::store_run(store, "DROP INDEX practices_placed");
    // SQLite refuses to drop a column that an index still uses, so the index goes first.
    tc::store_run(store, "ALTER TABLE practices DROP COLUMN placed");
    tc::store_run(store, "DROP TABLE learner_settings");
    // Without this the database would still claim the current version while lacking its column and
    // table.
    tc::store_run(store, "UPDATE schema_version SET version = 1");
    tc::store_close(store);

    // Opening is the only step between the stripped database and the checks, so store_open itself
    // must do the upgrade.
    tc::store_open(store, db);
    EXPECT_EQ(tc::store_version(store), tc::schema_version);
    EXPECT_EQ(tc::store_run(store, "SELECT placed FROM practices").rows.at(0).at(0), "1767225600");
    EXPECT_EQ(tc::store_run(store, "SELECT COUNT(*) FROM learner_settings").rows.at(0).at(0), "0");
    tc::store_close(store);
}

TEST(ClassCommandLine, ADatabaseOfANewerSchemaIsLeftAlone) {
    const std::string db = (test_temp::fresh_dir("newer") / "class.db").string();
    takorin_class::Store store;
    takorin_class::store_open(store, db);
    EXPECT_EQ(takorin_class::store_version(store), takorin_class::schema_version);
    // Only the number changes; the tables stay as this version made them, so the refusal rests on
    // the version alone.
    takorin_class::store_run(store, "UPDATE schema_version SET version = 99");
    takorin_class::store_close(store);
    const ProgramRun run = run_program({"serve", "--db", db, "--listen", "127.0.0.1:0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("newer takorin-class"), std::string::npos) << run.out;
    // Opened again, the database is as it was: nothing was migrated down.
    const ProgramRun again = run_program({"teacher", "add", "X", "--db", db}, "a long secret\n");
    // The name and password would be accepted in an ordinary database. Had the first run lowered
    // the stored version, this add would succeed.
    EXPECT_EQ(again.status, 1);
}

} // namespace

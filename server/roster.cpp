/*
 * Keeps the accounts of teachers, their classes and the learners in them, and decides who may sign
 * in or join. Faults of the input come back as a Refusal with an HTTP status, and an empty
 * optional means success where a Refusal could be returned. Wrong passwords, PINs and class codes
 * are rows in the attempts table, counted by key before a further try is checked. Session and
 * learner tokens go to the caller in plain form and into the tables as hashes, so each lookup
 * hashes the token first. class_of and learner_of tie a class or learner to its teacher; the
 * functions that take a class id or a Learner do not check this again, so callers go through those
 * two first.
 */
#include "server/roster.h"

#include "server/secrets.h"

#include <ctime>

namespace takorin_class {

namespace {

// In seconds, 900 in all. The message of too_many names the same wait in minutes, so the two
// change together.
constexpr int64_t attempt_window = 15 * 60;

int64_t now() {
    return static_cast<int64_t>(std::time(nullptr));
}

// Failed attempts under a key within the window.
int64_t failures(Store& store, const std::string& what) {
    // The bound is the exact opposite of the one failed deletes by: an attempt 899 seconds old
    // counts, one 900 seconds old does not.
    Rows rows = store_run(store, "SELECT COUNT(*) FROM attempts WHERE what = ? AND at > ?",
                          {what, now() - attempt_window});
    return rows.rows.empty() ? 0 : to_int(rows.rows[0][0]);
}

// The delete covers every key, not just this one, so the table holds no more than about one window
// of failures as long as failures keep coming.
void failed(Store& store, const std::string& what) {
    // Failures older than the window count for nothing: none is kept.
    store_run(store, "DELETE FROM attempts WHERE at <= ?", {now() - attempt_window});
    store_run(store, "INSERT INTO attempts (what, at) VALUES (?, ?)", {what, now()});
}

Refusal too_many() {
    return {429, "too many failed attempts: wait 15 minutes and try again"};
}

// Characters of a UTF-8 text (valid_utf8 checked first).
size_t characters(const std::string& text) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are skipped: C3 A9 is two bytes but
    // counts once.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

// Reads a lead byte, learns from it how many bytes must follow, and gathers their bits into the
// code point to test its range. Empty text is valid.
bool valid_utf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p;
        int more;
        unsigned code;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // C0 and C1 are left out of the lead bytes because they could only spell code points
            // below 0x80 in two bytes; so the overlong test below needs no case for two-byte
            // forms.
            more = 1, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, code = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which reads p[more]. Text that ends in E2 82 has 2 bytes left
        // where more is 2, so it is refused instead of read past its end.
        if (end - p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = code << 6 | (p[i] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

// Changes name in place to its trimmed form, which callers then store and compare. why is set only
// when the answer is false, and the limit is in characters, not bytes.
bool clean_name(std::string& name, size_t most_characters, std::string& why) {
    if (!valid_utf8(name)) {
        why = "the name is not UTF-8 text";
        return false;
    }
    const size_t first = name.find_first_not_of(" \t");
    const size_t last = name.find_last_not_of(" \t");
    // Text of blanks alone has no first character and becomes empty, to be refused below; " Ann "
    // gives first 1 and last 3, so 3 characters are kept.
    name = first == std::string::npos ? "" : name.substr(first, last - first + 1);
    // Runs after the trim, so a tab at either end is forgiven while one inside the name is
    // refused.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) {
            why = "the name holds a control character";
            return false;
        }
    if (name.empty()) {
        why = "the name is empty";
        return false;
    }
    if (characters(name) > most_characters) {
        why = "the name is longer than " + std::to_string(most_characters) + " characters";
        return false;
    }
    return true;
}

// The PIN stays text throughout, so leading zeros count: "0042" is valid and "42" is not.
bool valid_pin(const std::string& pin) {
    if (pin.size() != 4) return false;
    for (char c : pin)
        if (c < '0' || c > '9') return false;
    return true;
}

// The length limits come before hash_password, which bounds the work one request can ask for.
std::optional<Refusal> add_teacher(Store& store, std::string name, const std::string& password) {
    std::string why;
    if (!clean_name(name, 60, why)) return Refusal{400, why};
    if (password.size() < 8) return Refusal{400, "the password needs at least 8 characters"};
    if (password.size() > 1024) return Refusal{400, "the password is longer than 1024 bytes"};
    const std::string hash = hash_password(password);
    Rows rows = store_run(store,
                          "INSERT INTO teachers (name, password, created) VALUES (?, ?, ?)"
                          " ON CONFLICT (name) DO NOTHING",
                          {name, hash, now()});
    // The insert itself finds the duplicate, so two requests for one name at the same moment
    // cannot both succeed. The name compared is the trimmed one.
    if (rows.changed == 0) return Refusal{409, "a teacher named " + name + " exists already"};
    return std::nullopt;
}

// The name is used as given, without the trimming of clean_name, and the new password is hashed
// before it is known whether the teacher exists.
std::optional<Refusal> set_password(Store& store, const std::string& name,
                                    const std::string& password) {
    if (password.size() < 8) return Refusal{400, "the password needs at least 8 characters"};
    if (password.size() > 1024) return Refusal{400, "the password is longer than 1024 bytes"};
    Rows rows = store_run(store, "UPDATE teachers SET password = ? WHERE name = ?",
                          {hash_password(password), name});
    if (rows.changed == 0) return Refusal{404, "no teacher named " + name};
    // A changed password ends every session of the old one.
    store_run(store,
              "DELETE FROM sessions WHERE teacher IN (SELECT id FROM teachers WHERE name = ?)",
              {name});
    return std::nullopt;
}

// Writes token only on success. Unknown name, wrong password and overlong password share one
// refusal, so the answer does not tell which it was.
std::optional<Refusal> sign_in(Store& store, const std::string& name, const std::string& password,
                               const std::string& address, std::string& token) {
    // Two separate counts: one slows guessing at a single account from many addresses, the other
    // guessing at many names from one address. The prefixes keep a name and an address from
    // sharing a key.
    const std::string account = "teacher:" + name, from = "teacher-address:" + address;
    if (failures(store, account) >= 5 || failures(store, from) >= 20) return too_many();
    Rows rows = store_run(store, "SELECT id, password FROM teachers WHERE name = ?", {name});
    // An unknown name costs the same hash as a known one: the time of the answer does not
    // tell which names are teachers'.
    static const std::string no_teacher = hash_password(new_token());
    // A password over 1024 bytes is not hashed at its full length; fits still makes the sign-in
    // fail, whatever the check says of the text put in its place.
    const bool known = !rows.rows.empty(), fits = password.size() <= 1024;
    // Worked out before the && below: inside it, the check would be skipped for an unknown name
    // and the answer would come sooner.
    const bool matches =
        check_password(known ? rows.rows[0][1] : no_teacher, fits ? password : std::string());
    const bool ok = known && fits && matches;
    if (!ok) {
        // Counted for unknown names as well, so that being blocked after five tries does not show
        // that a name exists.
        failed(store, account);
        failed(store, from);
        return Refusal{401, "the name or the password is wrong"};
    }
    token = new_token();
    // Old sessions are cleared out here, at each successful sign-in; find_session tests the expiry
    // itself and does not depend on it.
    store_run(store, "DELETE FROM sessions WHERE expires < ?", {now()});
    store_run(store, "INSERT INTO sessions (token, teacher, csrf, expires) VALUES (?, ?, ?, ?)",
              {token_hash(token), to_int(rows.rows[0][0]), new_token(), now() + session_seconds});
    return std::nullopt;
}

// Overlong tokens are turned away before any hashing. Finding a session does not extend it: it
// ends at the time set when signing in.
std::optional<Session> find_session(Store& store, const std::string& token) {
    if (token.empty() || token.size() > 100) return std::nullopt;
    Rows rows =
        store_run(store,
                  "SELECT s.teacher, t.name, s.csrf FROM sessions s"
                  " JOIN teachers t ON t.id = s.teacher WHERE s.token = ? AND s.expires > ?",
                  {token_hash(token), now()});
    if (rows.rows.empty()) return std::nullopt;
    return Session{to_int(rows.rows[0][0]), rows.rows[0][1], rows.rows[0][2]};
}

// Ends this one session; others of the same teacher go on. A token that is not stored deletes
// nothing.
void sign_out(Store& store, const std::string& token) {
    store_run(store, "DELETE FROM sessions WHERE token = ?", {token_hash(token)});
}

// made is written only on success, with a learner count of 0 as the class is new.
std::optional<Refusal> make_class(Store& store, int64_t teacher, std::string name,
                                  ClassInfo& made) {
    std::string why;
    if (!clean_name(name, 80, why)) return Refusal{400, why};
    // A code already taken is drawn again: 31^6 codes make that rare.
    for (int tries = 0; tries < 20; ++tries) {
        const std::string code = new_join_code();
        Rows rows = store_run(store,
                              "INSERT INTO classes (teacher, name, code, created)"
                              " VALUES (?, ?, ?, ?) ON CONFLICT (code) DO NOTHING RETURNING id",
                              {teacher, name, code, now()});
        // On a conflict RETURNING gives no row, so an empty result means the code is taken and the
        // loop draws another.
        if (!rows.rows.empty()) {
            made = ClassInfo{to_int(rows.rows[0][0]), name, code, 0};
            return std::nullopt;
        }
    }
    // Reached after 20 taken codes in a row. This is an exception, not a Refusal, so callers must
    // be ready for both.
    throw StoreError("no free join code");
}

// The count is a subquery so that a class with no learners is still listed, with 0; a plain join
// would drop it.
std::vector<ClassInfo> classes_of(Store& store, int64_t teacher) {
    Rows rows = store_run(store,
                          "SELECT c.id, c.name, c.code,"
                          " (SELECT COUNT(*) FROM learners l WHERE l.class = c.id)"
                          " FROM classes c WHERE c.teacher = ? ORDER BY c.name, c.id",
                          {teacher});
    std::vector<ClassInfo> out;
    for (const Row& r : rows.rows) out.push_back({to_int(r[0]), r[1], r[2], to_int(r[3])});
    return out;
}

// Another teacher's class and a class that does not exist give the same empty answer, so the
// caller cannot tell them apart.
std::optional<ClassInfo> class_of(Store& store, int64_t teacher, int64_t class_id) {
    Rows rows = store_run(store,
                          "SELECT c.id, c.name, c.code,"
                          " (SELECT COUNT(*) FROM learners l WHERE l.class = c.id)"
                          " FROM classes c WHERE c.id = ? AND c.teacher = ?",
                          {class_id, teacher});
    if (rows.rows.empty()) return std::nullopt;
    const Row& r = rows.rows[0];
    return ClassInfo{to_int(r[0]), r[1], r[2], to_int(r[3])};
}

// Does not ask whose class it is; a class without learners and an unknown id both give an empty
// list.
std::vector<Learner> learners_of(Store& store, int64_t class_id) {
    Rows rows = store_run(store, "SELECT id, name FROM learners WHERE class = ? ORDER BY name, id",
                          {class_id});
    std::vector<Learner> out;
    for (const Row& r : rows.rows) out.push_back({to_int(r[0]), class_id, r[1]});
    return out;
}

// The owner is found through the learner's class, since the learner's row names no teacher. The
// Learner returned is what rename_learner, set_pin and remove_learner work on.
std::optional<Learner> learner_of(Store& store, int64_t teacher, int64_t learner_id) {
    Rows rows = store_run(store,
                          "SELECT l.id, l.class, l.name FROM learners l"
                          " JOIN classes c ON c.id = l.class WHERE l.id = ? AND c.teacher = ?",
                          {learner_id, teacher});
    if (rows.rows.empty()) return std::nullopt;
    return Learner{to_int(rows.rows[0][0]), to_int(rows.rows[0][1]), rows.rows[0][2]};
}

// The same name may be used in different classes: the conflict is on class and name together.
std::optional<Refusal> add_learner(Store& store, int64_t class_id, std::string name,
                                   const std::string& pin) {
    std::string why;
    if (!clean_name(name, 60, why)) return Refusal{400, why};
    if (!valid_pin(pin)) return Refusal{400, "the PIN is 4 digits"};
    Rows rows = store_run(store,
                          "INSERT INTO learners (class, name, pin, created) VALUES (?, ?, ?, ?)"
                          " ON CONFLICT (class, name) DO NOTHING",
                          {class_id, name, hash_pin(pin), now()});
    if (rows.changed == 0) return Refusal{409, "the class has a learner named " + name};
    return std::nullopt;
}

// teacher_name is stored as given, while the class name goes through clean_name in make_class.
// Unlike add_teacher, the insert has no conflict clause, so a name already taken is not turned
// into a Refusal.
std::optional<Refusal> make_record_class(Store& store, const std::string& teacher_name,
                                         std::string name, ClassInfo& made) {
    // An empty password hash: no password is ever verified against it.
    const Rows teacher =
        store_run(store,
                  "INSERT INTO teachers (name, password, created) VALUES (?, '', ?)"
                  " RETURNING id",
                  {teacher_name, now()});
    return make_class(store, to_int(teacher.rows.at(0).at(0)), std::move(name), made);
}

// Returns 0 when the class already has the name, so callers must not use the result as an id
// before testing it. The name is stored as given.
int64_t add_record_learner(Store& store, int64_t class_id, const std::string& name) {
    // An empty PIN hash: no PIN is ever verified against it.
    const Rows rows =
        store_run(store,
                  "INSERT INTO learners (class, name, pin, created) VALUES (?, ?, '', ?)"
                  " ON CONFLICT (class, name) DO NOTHING RETURNING id",
                  {class_id, name, now()});
    return rows.rows.empty() ? 0 : to_int(rows.rows[0][0]);
}

std::optional<Refusal> rename_learner(Store& store, const Learner& learner, std::string name) {
    std::string why;
    if (!clean_name(name, 60, why)) return Refusal{400, why};
    // Leaves out the learner's own row, so that saving the name unchanged is not refused as a
    // duplicate. Tokens go by id and outlast the new name.
    Rows taken =
        store_run(store, "SELECT id FROM learners WHERE class = ? AND name = ? AND id <> ?",
                  {learner.class_id, name, learner.id});
    if (!taken.rows.empty()) return Refusal{409, "the class has a learner named " + name};
    store_run(store, "UPDATE learners SET name = ? WHERE id = ?", {name, learner.id});
    return std::nullopt;
}

// Failed attempts already counted against the learner are not cleared, so one who is blocked still
// waits out the window after getting a new PIN.
std::optional<Refusal> set_pin(Store& store, const Learner& learner, const std::string& pin) {
    if (!valid_pin(pin)) return Refusal{400, "the PIN is 4 digits"};
    store_run(store, "UPDATE learners SET pin = ? WHERE id = ?", {hash_pin(pin), learner.id});
    // The old PIN's tokens end: a learner whose PIN was known to others starts afresh.
    store_run(store, "DELETE FROM learner_tokens WHERE learner = ?", {learner.id});
    return std::nullopt;
}

// The statement names the learners table alone; it does not itself touch the rows elsewhere that
// refer to the learner.
void remove_learner(Store& store, const Learner& learner) {
    store_run(store, "DELETE FROM learners WHERE id = ?", {learner.id});
}

namespace {

// The class of a join code as a learner types it (any case); a code no class has is a failed
// attempt of the address. from is the address's key for the attempts.
std::optional<Refusal> class_by_code(Store& store, const std::string& code, const std::string& from,
                                     int64_t& class_id, std::string& class_name) {
    if (code.empty() || code.size() > 16) return Refusal{400, "the class code is 6 characters"};
    // class_list and join_class pass the same key, and join_class adds its wrong PINs to it, so
    // all of these count towards the one limit of 60 for an address.
    if (failures(store, from) >= 60) return too_many();
    // Only ASCII letters change: "abc2d3" is looked up as "ABC2D3". This relies on the stored
    // codes having no small letters.
    std::string upper = code;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    Rows cls = store_run(store, "SELECT id, name FROM classes WHERE code = ?", {upper});
    if (cls.rows.empty()) {
        failed(store, from);
        // Only letters and digits are said back: the message may be shown on a page.
        for (char c : upper)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return Refusal{404, "no class has that code"};
        return Refusal{404, "no class has the code " + upper};
    }
    // The two results are set only here, so after a refusal they hold what the caller put in them.
    class_id = to_int(cls.rows[0][0]);
    class_name = cls.rows[0][1];
    return std::nullopt;
}

} // namespace

std::optional<Refusal> class_list(Store& store, const std::string& code, const std::string& address,
                                  std::string& class_name, std::vector<std::string>& names) {
    int64_t class_id = 0;
    if (auto refusal =
            class_by_code(store, code, "learner-address:" + address, class_id, class_name))
        return refusal;
    // Emptied only once the code has found a class; a refusal leaves the caller's list as it was.
    names.clear();
    Rows rows = store_run(
        store, "SELECT name FROM learners WHERE class = ? AND pin <> '' ORDER BY name", {class_id});
    for (const Row& r : rows.rows) names.push_back(r[0]);
    return std::nullopt;
}

// Joining and signing in are one step: a name new to the class becomes a learner with the PIN
// given, and a known name must come with its own PIN. Either way a new token is handed out.
std::optional<Refusal> join_class(Store& store, const std::string& code, std::string name,
                                  const std::string& pin, const std::string& address,
                                  std::string& token, Learner& learner) {
    std::string why, class_name;
    if (code.empty() || code.size() > 16) return Refusal{400, "the class code is 6 characters"};
    // Name and PIN are checked for form before the code is looked up, so a badly filled form does
    // not count as a failed attempt.
    if (!clean_name(name, 60, why)) return Refusal{400, why};
    if (!valid_pin(pin)) return Refusal{400, "the PIN is 4 digits"};
    const std::string from = "learner-address:" + address;
    int64_t class_id = 0;
    if (auto refusal = class_by_code(store, code, from, class_id, class_name)) return refusal;
    // Built from the trimmed name and the class id, as in "learner:12:Anna": blanks around the
    // name do not open a fresh count, and namesakes in two classes do not block each other.
    const std::string account = "learner:" + std::to_string(class_id) + ":" + name;
    // Tested before the PIN is looked at, so after five failures in the window even the right PIN
    // has to wait.
    if (failures(store, account) >= 5) return too_many();
    Rows known = store_run(store, "SELECT id, pin FROM learners WHERE class = ? AND name = ?",
                           {class_id, name});
    if (known.rows.empty()) {
        // Another request may add the same name after the select above; the conflict clause then
        // gives no row instead of an error, and the PIN is checked against that learner.
        Rows made = store_run(store,
                              "INSERT INTO learners (class, name, pin, created) VALUES (?, ?, ?, ?)"
                              " ON CONFLICT (class, name) DO NOTHING RETURNING id",
                              {class_id, name, hash_pin(pin), now()});
        if (made.rows.empty()) // joined a moment ago by another request: check that PIN
            known = store_run(store, "SELECT id, pin FROM learners WHERE class = ? AND name = ?",
                              {class_id, name});
        else
            learner = Learner{to_int(made.rows[0][0]), class_id, name};
    }
    // Still empty for a learner just made here, whose PIN needs no check; otherwise it holds the
    // row from the first or the second select.
    if (!known.rows.empty()) {
        if (!check_password(known.rows[0][1], pin)) {
            failed(store, account);
            failed(store, from);
            return Refusal{401, "the PIN is wrong"};
        }
        learner = Learner{to_int(known.rows[0][0]), class_id, name};
    }
    // Earlier tokens are left alone, so a learner can be signed in at several places at once.
    token = new_token();
    store_run(store, "INSERT INTO learner_tokens (token, learner, created) VALUES (?, ?, ?)",
              {token_hash(token), learner.id, now()});
    return std::nullopt;
}

// Unlike a teacher's session, this token has no expiry: it works until end_learner_token or
// set_pin deletes it. The name is read afresh each time, so a rename shows at once.
std::optional<Learner> learner_by_token(Store& store, const std::string& token) {
    if (token.empty() || token.size() > 100) return std::nullopt;
    Rows rows = store_run(store,
                          "SELECT l.id, l.class, l.name FROM learner_tokens t"
                          " JOIN learners l ON l.id = t.learner WHERE t.token = ?",
                          {token_hash(token)});
    if (rows.rows.empty()) return std::nullopt;
    return Learner{to_int(rows.rows[0][0]), to_int(rows.rows[0][1]), rows.rows[0][2]};
}

// Ends this token only; the learner's tokens from other joins remain.
void end_learner_token(Store& store, const std::string& token) {
    store_run(store, "DELETE FROM learner_tokens WHERE token = ?", {token_hash(token)});
}

} // namespace takorin_class

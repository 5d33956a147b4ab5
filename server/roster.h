// Teachers and their sessions, classes and their learners: who may see and send what.
#pragma once
#include "server/store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace takorin_class {

// What a request carried, checked: a clear message for the one who sent it.
struct Refusal {
    int status; // 400 bad input, 401 not signed in, 403 not yours, 404, 409, 429
    std::string message;
};

// Names are UTF-8 of 1 to 60 characters without control characters, spaces at the ends
// taken off; false with the reason otherwise.
bool valid_utf8(const std::string& text);
bool clean_name(std::string& name, size_t most_characters, std::string& why);
bool valid_pin(const std::string& pin);

// Teachers. add_teacher refuses a name taken; set_password changes an existing one's.
std::optional<Refusal> add_teacher(Store& store, std::string name, const std::string& password);
std::optional<Refusal> set_password(Store& store, const std::string& name,
                                    const std::string& password);

struct Session {
    int64_t teacher = 0;
    std::string teacher_name, csrf;
};
constexpr int64_t session_seconds = 12 * 3600;

// Sign-in: at most 5 failures an account and 20 an address in 15 minutes, then 429 until
// the oldest failure is that old. On success, token is the new session's cookie value.
std::optional<Refusal> sign_in(Store& store, const std::string& name, const std::string& password,
                               const std::string& address, std::string& token);
std::optional<Session> find_session(Store& store, const std::string& token);
void sign_out(Store& store, const std::string& token);

struct ClassInfo {
    int64_t id = 0;
    std::string name, code;
    int64_t learners = 0;
};
std::optional<Refusal> make_class(Store& store, int64_t teacher, std::string name, ClassInfo& made);
std::vector<ClassInfo> classes_of(Store& store, int64_t teacher);
// The class, when it is this teacher's.
std::optional<ClassInfo> class_of(Store& store, int64_t teacher, int64_t class_id);

struct Learner {
    int64_t id = 0, class_id = 0;
    std::string name;
};
std::vector<Learner> learners_of(Store& store, int64_t class_id);
// The learner, when their class is this teacher's.
std::optional<Learner> learner_of(Store& store, int64_t teacher, int64_t learner_id);
std::optional<Refusal> add_learner(Store& store, int64_t class_id, std::string name,
                                   const std::string& pin);
std::optional<Refusal> rename_learner(Store& store, const Learner& learner, std::string name);
std::optional<Refusal> set_pin(Store& store, const Learner& learner, const std::string& pin);
// A class of records gathered by hand (takorin-report --class), kept by a teacher of that
// name without a password, so no one can sign in as them.
std::optional<Refusal> make_record_class(Store& store, const std::string& teacher_name,
                                         std::string name, ClassInfo& made);
// A learner known only by the folder their record came from (takorin-report --class): no
// PIN, so no one can join as them. Their id, or 0 when the class has the name already.
int64_t add_record_learner(Store& store, int64_t class_id, const std::string& name);
// Removes the learner with their practices and tokens.
void remove_learner(Store& store, const Learner& learner);

// A learner joins with the class's code, their name and PIN: a name new to the class is
// added with that PIN; a known one must give its PIN (5 failures a learner, 60 an address
// in 15 minutes: a whole lab may share one address). token is the learner's new token.
std::optional<Refusal> join_class(Store& store, const std::string& code, std::string name,
                                  const std::string& pin, const std::string& address,
                                  std::string& token, Learner& learner);
std::optional<Learner> learner_by_token(Store& store, const std::string& token);
// The learner's token ends (a shared PC signed out): it is no longer anyone's.
void end_learner_token(Store& store, const std::string& token);
// The class's name and the names its learners join with (sorted), for a learner choosing
// theirs at the sign-in; a wrong code counts as a failed attempt of the address, as a join's.
std::optional<Refusal> class_list(Store& store, const std::string& code, const std::string& address,
                                  std::string& class_name, std::vector<std::string>& names);

} // namespace takorin_class

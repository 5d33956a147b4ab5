// A learner's practices as the learner's program sends them: each a line of its record
// (the format of takorin.log) with an id the sender chose, so that a practice sent twice,
// after a lost answer, is stored once.
#pragma once
#include "server/roster.h"
#include "takorin/record/record_line.h"

#include <optional>
#include <string>
#include <vector>

namespace takorin_class {

constexpr size_t max_practices_a_request = 500;
constexpr size_t max_id_bytes = 64;

struct SentPractice {
    std::string id, line;
    takorin::PracticeRecord record;
};

// Reads a request body {"practices": [{"id": "...", "line": "..."}, ...]}: JSON, every id
// 1-64 characters of letters, digits and . _ : -, every line a whole record line (its
// newline may end it). A refusal names the first fault.
std::optional<Refusal> parse_practices(const std::string& body, std::vector<SentPractice>& out);

// Net keys a minute of a practice, as every reader of the record works it out.
int64_t practice_speed(const takorin::PracticeRecord& record);
// The practice's start as an instant (seconds since 1970 UTC); a time written without its
// offset is taken as this server's local time.
int64_t practice_instant(const takorin::PracticeRecord& record);

struct StoredCount {
    int64_t stored = 0, again = 0; // new ones, and ids the learner had sent before
};
// Stores them in one transaction, committed before this returns (together with the
// practices of other requests that arrived meanwhile).
StoredCount store_practices(Store& store, int64_t learner, const std::vector<SentPractice>& sent);

struct StoredPractice {
    std::string id, line;
    int64_t received = 0;
};
std::vector<StoredPractice> practices_of(Store& store, int64_t learner);

} // namespace takorin_class

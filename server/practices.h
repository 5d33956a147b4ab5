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

// Reads a request body {"practices": [{"id": "...", "line": "..."}, ...], "clock": T}: JSON,
// every id 1-64 characters of letters, digits and . _ : -, every line a whole record line
// (its newline may end it); clock, which may be left out (0), is the sending PC's time as
// it sent, in seconds since 1970 UTC. A refusal names the first fault.
std::optional<Refusal> parse_practices(const std::string& body, std::vector<SentPractice>& out,
                                       int64_t& clock);

// Net keys a minute of a practice, as every reader of the record works it out.
int64_t practice_speed(const takorin::PracticeRecord& record);
// The practice's start as an instant (seconds since 1970 UTC); a time written without its
// offset is taken as this server's local time.
int64_t practice_instant(const takorin::PracticeRecord& record);

// How far a PC's clock may be from the server's and still be taken as right: the time a
// request is on its way, and a clock that drifts between its settings.
constexpr int64_t clock_tolerance_seconds = 120;
// The practice's time on the server's clock: its start as the PC wrote it, moved by how far
// the PC's clock was off when it sent (clock 0: not known), and never later than the
// practice could have begun before it arrived.
int64_t practice_placed(const takorin::PracticeRecord& record, int64_t clock, int64_t received);

struct StoredCount {
    int64_t stored = 0, again = 0; // new ones, and ids the learner had sent before
};
// Stores them in one transaction, committed before this returns (together with the
// practices of other requests that arrived meanwhile).
StoredCount store_practices(Store& store, int64_t learner, const std::vector<SentPractice>& sent,
                            int64_t clock = 0);

struct StoredPractice {
    std::string id, line;
    int64_t received = 0, placed = 0;
};
// Oldest first, by the server's clock.
std::vector<StoredPractice> practices_of(Store& store, int64_t learner);

} // namespace takorin_class

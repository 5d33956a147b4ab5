/*
 * Checks the practices a learner's program sends, works out when each took place, and stores them
 * so that a repeat adds nothing. parse_practices turns the body into records and a clock;
 * store_practices takes both and gives back the counts of new and repeated ids. Its callers on
 * different threads meet in one process-wide queue, where one thread at a time writes the jobs of
 * all that wait, through its own store, so every caller's store must lead to the same database.
 * practices_of reads the rows back in the order of their placed time.
 */
#include "server/practices.h"

#include "takorin/record/progress.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <mutex>

namespace takorin_class {

namespace {

// Compares bytes with ASCII ranges, so the locale has no say and any byte of a longer UTF-8
// character is refused.
bool valid_id(const std::string& id) {
    if (id.empty() || id.size() > max_id_bytes) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == ':' || c == '-'))
            return false;
    return true;
}

} // namespace

// Nothing returned means success. After a refusal out may hold the practices before the faulty
// one, so a caller uses it only when nothing is returned.
std::optional<Refusal> parse_practices(const std::string& body, std::vector<SentPractice>& out,
                                       int64_t& clock) {
    out.clear();
    clock = 0;
    // The false turns exceptions off: a body that does not parse comes back as a discarded value,
    // tested next.
    const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    if (request.is_discarded()) return Refusal{400, "the body is not JSON (UTF-8)"};
    // contains must come before the index: on a const object, [] with a missing key is undefined
    // behaviour in this library.
    if (!request.is_object() || !request.contains("practices") || !request["practices"].is_array())
        return Refusal{400, "the body needs \"practices\": a list"};
    if (request.contains("clock")) {
        const auto& c = request["clock"];
        // Any year from 1970 to 9999: a clock wrong by years is still a clock.
        if (!c.is_number_integer() || c.get<int64_t>() <= 0 || c.get<int64_t>() > 253402300799)
            return Refusal{400, "\"clock\" is the PC's time in whole seconds since 1970 (UTC)"};
        clock = c.get<int64_t>();
    }
    const auto& list = request["practices"];
    if (list.size() > max_practices_a_request)
        return Refusal{413, "at most " + std::to_string(max_practices_a_request) +
                                " practices a request"};
    // Counted from 0 here but from 1 in the refusals, so the fault in list[2] is told as "practice
    // 3".
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& item = list[i];
        const std::string where = "practice " + std::to_string(i + 1) + ": ";
        if (!item.is_object() || !item.contains("id") || !item["id"].is_string() ||
            !item.contains("line") || !item["line"].is_string())
            return Refusal{400, where + "needs \"id\" and \"line\", both text"};
        SentPractice p;
        p.id = item["id"].get<std::string>();
        p.line = item["line"].get<std::string>();
        if (!valid_id(p.id))
            return Refusal{400, where + "the id is 1 to 64 letters, digits and . _ : -"};
        // Takes off one newline at most; a second one stays in the line and goes to parse_record.
        if (!p.line.empty() && p.line.back() == '\n') p.line.pop_back();
        if (p.line.size() >= takorin::record_line_room ||
            !takorin::parse_record(p.line.data(), p.line.size(), p.record))
            return Refusal{400, where + "the line is not a whole line of a takorin.log record"};
        // A repeat inside one request is refused, while an id from an earlier request passes here
        // and is counted by insert_job as sent again.
        for (const SentPractice& before : out)
            if (before.id == p.id) return Refusal{400, where + "the id " + p.id + " comes twice"};
        out.push_back(std::move(p));
    }
    return std::nullopt;
}

int64_t practice_speed(const takorin::PracticeRecord& r) {
    return takorin::practice_speed(r.right, r.wrong, r.seconds);
}

// start holds the written wall time as if it were UTC, and the offset is in minutes. A start of
// 36000 (10:00) with offset 120 gives 36000 - 7200 = 28800, which is 08:00 UTC.
int64_t practice_instant(const takorin::PracticeRecord& r) {
    if (r.start_offset != takorin::offset_unknown)
        return r.start - static_cast<int64_t>(r.start_offset) * 60;
    // Written without its zone: the local time of the school, this server's.
    const std::time_t wall = static_cast<std::time_t>(r.start);
    std::tm t{};
    // gmtime_r only splits the seconds into the date and time as written; mktime then reads those
    // fields as local time.
    gmtime_r(&wall, &t);
    // gmtime_r sets this to 0, meaning no summer time; -1 has mktime find out for that date, or
    // summer practices could land an hour off.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// With clock 1000 and received 1300 the gap of 300 is over the tolerance, so a start at 900 moves
// to 1200; a gap of exactly 120 moves nothing.
int64_t practice_placed(const takorin::PracticeRecord& record, int64_t clock, int64_t received) {
    int64_t placed = practice_instant(record);
    if (clock > 0 &&
        (received - clock > clock_tolerance_seconds || clock - received > clock_tolerance_seconds))
        placed += received - clock;
    // Holds with an unknown clock too: a practice of 60 seconds received at 1300 is placed at 1240
    // at the latest.
    return std::min(placed, received - static_cast<int64_t>(record.seconds));
}

namespace {

// Practices of one request waiting for their commit.
struct CommitJob {
    int64_t learner = 0, clock = 0;
    // Points at the caller's vector, which stays alive because store_practices does not return
    // before the job is done.
    const std::vector<SentPractice>* sent = nullptr;
    StoredCount count;
    bool done = false;
    // Written by the committing thread without the lock; the owner reads it, like count, only
    // after seeing done under the lock.
    std::exception_ptr error;
};

// Group commit: the requests that arrive while a commit runs wait together, and the next
// of them to run commits all of them in one transaction, so that many senders share each
// flush to the disk. The answer of each still waits for the commit of its own practices.
struct CommitQueue {
    // Guards waiting, committing and the done flag of every job.
    std::mutex mutex;
    std::condition_variable done;
    std::vector<CommitJob*> waiting;
    bool committing = false;
} queue;

void insert_job(Store& store, CommitJob& job, int64_t now) {
    // A job may run a second time after its batch was rolled back; without this reset the rows of
    // the first try would be counted twice.
    job.count = StoredCount{};
    for (const SentPractice& p : *job.sent) {
        const Rows rows = store_run(
            store,
            "INSERT INTO practices (learner, uid, line, started, seconds, right_keys,"
            " wrong_keys, speed, lesson, layout, received, placed)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (learner, uid) DO NOTHING",
            {job.learner, p.id, p.line, practice_instant(p.record), int64_t{p.record.seconds},
             int64_t{p.record.right}, int64_t{p.record.wrong}, practice_speed(p.record),
             std::string(p.record.lesson), std::string(takorin::layout_name(p.record.layout)), now,
             practice_placed(p.record, job.clock, now)});
        // No changed row means the learner already has this id; the stored row keeps its first
        // line and times.
        if (rows.changed > 0)
            ++job.count.stored;
        else
            ++job.count.again;
    }
}

void commit_jobs(Store& store, const std::vector<CommitJob*>& jobs) {
    // One time for the whole batch: it is both the received time and the base for placing.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    store_begin(store);
    try {
        for (CommitJob* job : jobs) insert_job(store, *job, now);
        store_commit(store);
    } catch (...) {
        store_rollback(store);
        throw;
    }
}

} // namespace

StoredCount store_practices(Store& store, int64_t learner, const std::vector<SentPractice>& sent,
                            int64_t clock) {
    CommitJob job;
    job.learner = learner;
    job.clock = clock;
    job.sent = &sent;
    std::unique_lock lock(queue.mutex);
    queue.waiting.push_back(&job);
    while (!job.done) {
        // A waiter wakes either done or still in the queue; in the second case it goes round again
        // and may commit the next batch itself.
        if (queue.committing) {
            queue.done.wait(lock);
            continue;
        }
        queue.committing = true;
        std::vector<CommitJob*> batch;
        // The swap takes this thread's own job too: a job leaves the queue only with a batch, and
        // that batch is marked done before committing turns false.
        batch.swap(queue.waiting);
        // Released during the disk work so that other requests can join the queue for the next
        // batch.
        lock.unlock();
        try {
            commit_jobs(store, batch);
        } catch (const StoreError&) {
            // One request's fault must not fail the others: each alone, once more.
            for (CommitJob* one : batch) {
                try {
                    commit_jobs(store, {one});
                } catch (...) { one->error = std::current_exception(); }
            }
        } catch (...) {
            // Other exceptions bring no second try: each job of the batch gets the same one.
            for (CommitJob* one : batch) one->error = std::current_exception();
        }
        lock.lock();
        // Set under the same lock as committing, so that no waiter can find its job neither done
        // nor queued.
        for (CommitJob* one : batch) one->done = true;
        queue.committing = false;
        queue.done.notify_all();
    }
    if (job.error) std::rethrow_exception(job.error);
    return job.count;
}

// The uid settles equal placed times, so the order is the same on each call.
std::vector<StoredPractice> practices_of(Store& store, int64_t learner) {
    const Rows rows = store_run(store,
                                "SELECT uid, line, received, placed FROM practices"
                                " WHERE learner = ? ORDER BY placed, uid",
                                {learner});
    std::vector<StoredPractice> out;
    for (const Row& r : rows.rows) out.push_back({r[0], r[1], to_int(r[2]), to_int(r[3])});
    return out;
}

} // namespace takorin_class

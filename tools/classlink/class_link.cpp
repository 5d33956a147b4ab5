/*
 * Carries finished practices from takorin.log to a class's server over HTTP and remembers in a
 * state file how far it got. A pass reads the log from its start, queues the whole readable lines
 * past the sent point, posts them in batches and moves the point only after the server has
 * answered. The point is a byte offset paired with a CRC of the line that ends there, so a
 * replaced log is noticed and offered afresh. A background thread repeats such passes whenever the
 * folder changes, waits longer after each failure, and makes one short last try when the program
 * stops.
 */
#include "tools/classlink/class_link.h"

#include "takorin/record/record_line.h"
#include "tools/classlink/practice_id.h"
#include "tools/files/replace_file.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace class_link {

namespace {

using json = nlohmann::json;

std::string state_path(const std::string& folder) {
    return folder + "/" + state_name;
}

std::string record_path(const Link& link) {
    return link.folder + "/takorin.log";
}

// Reading and writing get three times the connection's limit: with timeout_seconds at 3, a
// connection may take 3 seconds and each read or write 9.
httplib::Client client_for(const Link& link) {
    httplib::Client c(link.url);
    c.set_connection_timeout(link.timeout_seconds);
    c.set_read_timeout(link.timeout_seconds * 3);
    c.set_write_timeout(link.timeout_seconds * 3);
    return c;
}

// The server's reason in a refusal ({"error": "..."}), or the status.
std::string refusal_text(const httplib::Result& res) {
    // A false result means no HTTP answer came at all, so there is neither status nor body to look
    // at. A body that is not JSON falls through to the bare status below.
    if (!res) return "no connection: " + httplib::to_string(res.error());
    try {
        const json body = json::parse(res->body);
        if (body.is_object() && body.contains("error") && body["error"].is_string())
            return body["error"].get<std::string>();
    } catch (const json::exception&) {}
    return "the server answered " + std::to_string(res->status);
}

struct Line {
    std::string id, text;
    int64_t end = 0; // the offset just past its newline
};

// What one scan of the log found. Until the cap is met, scanned also moves over unreadable lines;
// after that it stands still, so that the sent point can never jump over a practice not yet
// queued.
struct Queue {
    std::vector<Line> lines;
    int64_t scanned = 0; // the end of the last whole line looked at
    int64_t waiting = 0; // readable lines past the sent point, the cap's beyond included
    bool capped = false;
};

uint32_t crc_of(const std::string& bytes) {
    return takorin::record_crc32(bytes.data(), bytes.size());
}

// Whether the line that ends at the sent point is the one that was sent: else the record
// was replaced or cut, and the point means nothing.
bool same_record(int fd, const Link& link) {
    if (link.sent == 0) return true;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < link.sent) return false;
    // A readable line is shorter than record_line_room, so with its newline it fits in this
    // window. A longer, passed-over line is cut here, but move_point cuts it at the same place, so
    // the two CRCs still agree.
    const int64_t from = std::max<int64_t>(0, link.sent - int64_t{takorin::record_line_room});
    std::string window(static_cast<size_t>(link.sent - from), '\0');
    if (::pread(fd, window.data(), window.size(), from) != static_cast<ssize_t>(window.size()))
        return false;
    // A sent point lies just past a newline; any other byte there means the log has changed.
    if (window.empty() || window.back() != '\n') return false;
    window.pop_back();
    const size_t start = window.rfind('\n');
    return crc_of(start == std::string::npos ? window : window.substr(start + 1)) == link.sent_tail;
}

// The whole readable lines from the sent point on, up to the cap.
bool read_queue(Link& link, Queue& q, std::string& why) {
    const int fd = ::open(record_path(link).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            // Without a log the old offset has no meaning, and a log made later is to be read from
            // its first byte.
            link.sent = 0;
            return true; // no practice yet
        }
        why = record_path(link) + ": " + std::strerror(errno);
        return false;
    }
    // Going back to 0 offers every practice again; the server counts those it already has apart
    // from the new ones.
    if (!same_record(fd, link)) link.sent = 0;
    q.scanned = link.sent;
    // From the record's start: a line's id counts the same lines before it.
    PracticeIds ids;
    // Holds the piece of a line that a chunk boundary cut off until the next chunk completes it. A
    // last line still without its newline stays here and is not queued, so a half-written practice
    // waits for a later pass.
    std::string pending;
    int64_t at = 0;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += n;
        pending.append(chunk, static_cast<size_t>(n));
        size_t begin = 0;
        for (size_t nl; (nl = pending.find('\n', begin)) != std::string::npos; begin = nl + 1) {
            // The offset in the file just past this newline. With 65536 bytes read, all of them
            // pending, and the newline at index 99, it is 65536 - 65436 = 100.
            const int64_t end = at - static_cast<int64_t>(pending.size() - nl - 1);
            takorin::PracticeRecord record;
            const size_t length = nl - begin;
            const bool readable = length < takorin::record_line_room &&
                                  takorin::parse_record(pending.data() + begin, length, record);
            if (!readable) {
                // An unreadable line gets no id and does not count as waiting. Past the cap it
                // must not move scanned, or the readable lines left out before it would be
                // skipped.
                if (end > link.sent && !q.capped) q.scanned = end;
                continue;
            }
            // Taken before the test for sent lines, because lines already sent must still be
            // counted for the later ids to come out the same in every pass.
            std::string id = next_practice_id(ids, pending.data() + begin, length, record);
            if (end <= link.sent) continue; // sent before
            ++q.waiting;
            // With a cap of 2 and three new lines ending at 100, 200 and 300, two are queued,
            // scanned stays at 200 and waiting is 3.
            if (static_cast<int64_t>(q.lines.size()) >= link.cap) {
                q.capped = true;
                continue;
            }
            q.lines.push_back({std::move(id), pending.substr(begin, length), end});
            q.scanned = end;
        }
        pending.erase(0, begin);
    }
    ::close(fd);
    return true;
}

// Moves the point in memory only; the caller saves it. If the line cannot be read back, the tail
// stays 0, which will hardly match at the next check, so the log is then offered from its start.
void move_point(Link& link, int64_t to) {
    if (to == link.sent) return;
    link.sent = to;
    link.sent_tail = 0;
    if (to == 0) return;
    // The line that ends there, read back as the next pass will check it.
    const int fd = ::open(record_path(link).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    const int64_t from = std::max<int64_t>(0, to - int64_t{takorin::record_line_room});
    std::string window(static_cast<size_t>(to - from), '\0');
    if (::pread(fd, window.data(), window.size(), from) == static_cast<ssize_t>(window.size()) &&
        !window.empty()) {
        window.pop_back();
        const size_t start = window.rfind('\n');
        link.sent_tail = crc_of(start == std::string::npos ? window : window.substr(start + 1));
    }
    ::close(fd);
}

// Decides what send_pending does next: stored moves the point, refused leads to sending line by
// line, offline ends the pass with the token kept, and signed_out ends it with the token dropped.
enum class Answer { stored, refused, offline, signed_out };

// Sends one batch and sorts the answer. Only 401 and 400 are final; no connection, or any other
// status, counts as offline, so the same lines are tried again later.
Answer post(Link& link, httplib::Client& c, const std::vector<const Line*>& lines, Pass& pass) {
    // This PC's clock beside the lines: the server places them by its own when the two differ.
    json body = {{"practices", json::array()}, {"clock", static_cast<int64_t>(std::time(nullptr))}};
    for (const Line* l : lines) body["practices"].push_back({{"id", l->id}, {"line", l->text}});
    const httplib::Headers headers = {{"Authorization", "Bearer " + link.token}};
    const auto res = c.Post("/api/practices", headers, body.dump(), "application/json");
    if (res && res->status == 200) {
        // A 200 whose body is not the expected JSON, such as a network's login page, is not taken
        // as stored: it falls through to offline and the lines stay queued.
        try {
            const json answer = json::parse(res->body);
            pass.stored += answer.value("stored", int64_t{0});
            pass.again += answer.value("again", int64_t{0});
            return Answer::stored;
        } catch (const json::exception&) {}
    }
    if (res && res->status == 401) {
        pass.message = "the class at " + link.url + " no longer knows this sign-in (" +
                       refusal_text(res) +
                       "): the teacher gave a new PIN or removed the learner or the class. "
                       "The practices stay in takorin.log; sign in again with takorin --class " +
                       link.url;
        return Answer::signed_out;
    }
    if (res && res->status == 400) {
        pass.message = refusal_text(res);
        return Answer::refused;
    }
    pass.message = "the class's server at " + link.url + " cannot take the practices now (" +
                   refusal_text(res) + ")";
    return Answer::offline;
}

} // namespace

// False with why untouched means that no state file could be opened; false with why set means that
// the file is damaged. In both cases link keeps only its folder.
bool load(Link& link, const std::string& folder, std::string& why) {
    link = Link{};
    link.folder = folder;
    const int fd = ::open(state_path(folder).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0 && text.size() < 65536;)
        text.append(chunk, static_cast<size_t>(n));
    ::close(fd);
    try {
        const json state = json::parse(text);
        // Only the address is required. The other fields have defaults, so a state whose token was
        // cleared still loads, and send_pending can name the class to sign in to.
        link.url = state.at("url").get<std::string>();
        link.token = state.value("token", std::string());
        link.learner = state.value("learner", std::string());
        link.code = state.value("class", std::string());
        link.sent = state.value("sent", int64_t{0});
        link.sent_tail = state.value("sent_tail", uint32_t{0});
        std::string url_why;
        // link.url is both input and output here, which works because parse_url copies its input
        // first and writes the result last. The throw sends a bad address or offset down the same
        // path as broken JSON.
        if (!parse_url(link.url, link.url, url_why) || link.sent < 0)
            throw json::other_error::create(501, "no server's address", nullptr);
        return true;
    } catch (const json::exception&) {
        why = state_path(folder) + " is damaged: sign in again with takorin --class URL";
        link = Link{};
        link.folder = folder;
        return false;
    }
}

bool save(const Link& link, std::string& why) {
    const std::string path = state_path(link.folder);
    // Made for the learner alone before it is first written: it holds their token.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // If the file already exists, O_EXCL makes the open fail and nothing needs doing; a real
    // obstacle shows up in replace_file below.
    if (fd >= 0) ::close(fd);
    const json state = {{"url", link.url},    {"token", link.token}, {"learner", link.learner},
                        {"class", link.code}, {"sent", link.sent},   {"sent_tail", link.sent_tail}};
    if (!replace_file(path, state.dump(1) + "\n", false, why)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

// A state file that is already gone counts as success. The practices in takorin.log are not
// touched.
bool leave(const std::string& folder, std::string& why) {
    if (::unlink(state_path(folder).c_str()) != 0 && errno != ENOENT) {
        why = state_path(folder) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Brings a typed address to one form: a scheme, a host and perhaps a port. For "pc:8080/" the
// slash is dropped, host_end is 2, the host is "pc", the port "8080", and the http scheme is put
// in front. On failure url is left as it was.
bool parse_url(const std::string& typed, std::string& url, std::string& why) {
    std::string rest = typed, scheme = "http://";
    for (const char* s : {"http://", "https://"})
        if (rest.rfind(s, 0) == 0) {
            scheme = s;
            rest = rest.substr(std::strlen(s));
        }
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    const bool bracketed = !rest.empty() && rest[0] == '[';
    // A bracketed IPv6 host has colons of its own, so its end is sought at the bracket. If that is
    // missing, npos + 1 wraps to 0, the host comes out empty and the address is refused.
    const size_t host_end = bracketed ? rest.find(']') + 1 : rest.find(':');
    const std::string host = rest.substr(0, std::min(host_end, rest.size()));
    const std::string port =
        host_end < rest.size() && rest[host_end] == ':' ? rest.substr(host_end + 1) : std::string();
    // Whatever follows the host must be a colon and a port: "pc:" is refused, as is text straight
    // after a closing bracket.
    bool ok = !host.empty() && host != "[]" &&
              (host_end == std::string::npos || host_end == rest.size() || !port.empty());
    // A slash is not among these characters, so an address with a path after the host is refused.
    for (char c : host)
        ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr(".-[]:", c));
    // At most five digits keeps std::stoi below from overflowing; 70000 passes here and fails the
    // range test.
    ok = ok && port.size() <= 5 &&
         std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (ok && !port.empty()) ok = std::stoi(port) >= 1 && std::stoi(port) <= 65535;
    if (!ok) {
        why = "'" + typed + "' is no server's address (http://HOST:PORT)";
        return false;
    }
    url = scheme + rest;
    return true;
}

// Works on a fresh Link that takes only the folder and timeout from the old one, so the former
// sign-in's sent point is not carried over. The caller's link changes only once the new state is
// on disk.
bool sign_in(Link& link, const std::string& url, const std::string& code, const std::string& name,
             const std::string& pin, std::string& message) {
    Link joined;
    joined.folder = link.folder;
    joined.timeout_seconds = link.timeout_seconds;
    if (!parse_url(url, joined.url, message)) return false;
    httplib::Client c = client_for(joined);
    const json body = {{"code", code}, {"name", name}, {"pin", pin}};
    const auto res = c.Post("/api/join", body.dump(), "application/json");
    if (!res) {
        message = "cannot reach the class at " + joined.url + " (" + refusal_text(res) + ")";
        return false;
    }
    if (res->status != 200) {
        message = refusal_text(res);
        return false;
    }
    try {
        const json answer = json::parse(res->body);
        // The token is what marks a valid answer; a missing learner falls back to the name typed.
        joined.token = answer.at("token").get<std::string>();
        joined.learner = answer.value("learner", name);
    } catch (const json::exception&) {
        message = "the server at " + joined.url + " is no takorin-class";
        return false;
    }
    joined.code = code;
    if (!save(joined, message)) return false;
    link = joined;
    return true;
}

// One pass over the log, changing link as it goes. When everything queued has been dealt with,
// result keeps its default; pass.waiting then holds what is left beyond the cap.
Pass send_pending(Link& link) {
    Pass pass;
    if (link.token.empty()) {
        pass.result = Sent::signed_out;
        pass.message = "not signed in to the class at " + link.url +
                       ": sign in with takorin --class " + link.url;
        return pass;
    }
    Queue q;
    std::string why;
    if (!read_queue(link, q, why)) {
        // A log that cannot be read is reported like a lost connection, so the sender thread tries
        // it again instead of ending.
        pass.result = Sent::offline;
        pass.message = why;
        return pass;
    }
    pass.waiting = q.waiting;
    httplib::Client c = client_for(link);
    // Call this only after the server has answered for the lines up to this offset. Saving after
    // each batch means that a sudden end repeats little.
    auto advance = [&](int64_t to, int64_t lines) {
        move_point(link, to);
        pass.waiting -= lines;
        std::string ignored;
        save(link, ignored); // a save that fails sends these again: the server keeps them once
    };
    for (size_t at = 0; at < q.lines.size(); at += lines_a_request) {
        std::vector<const Line*> batch;
        for (size_t i = at; i < std::min(q.lines.size(), at + lines_a_request); ++i)
            batch.push_back(&q.lines[i]);
        Answer a = post(link, c, batch, pass);
        if (a == Answer::refused) {
            // A line this server's reader refuses would hold back all behind it: each alone,
            // the refused ones passed over (they stay in takorin.log).
            std::string refused;
            for (const Line* l : batch) {
                a = post(link, c, {l}, pass);
                if (a == Answer::refused) {
                    refused = pass.message;
                    // Treating the refusal as stored lets the point move past this line and the
                    // loop go on. An offline or signed-out answer breaks out instead, with the
                    // lines before it already recorded as done.
                    a = Answer::stored;
                }
                if (a != Answer::stored) break;
                advance(l->end, 1);
            }
            if (a == Answer::stored && !refused.empty())
                pass.message = "the class refused a practice (" + refused +
                               "): passed over, it stays in takorin.log";
        } else if (a == Answer::stored) {
            advance(batch.back()->end, static_cast<int64_t>(batch.size()));
        }
        if (a == Answer::signed_out) {
            // An empty token makes later passes stop before any request, after a restart too. The
            // sent point is kept.
            link.token.clear();
            save(link, why);
            pass.result = Sent::signed_out;
            return pass;
        }
        if (a == Answer::offline) {
            pass.result = Sent::offline;
            return pass;
        }
    }
    // Unreadable lines after the last queued one are skipped for good here; they were never in
    // waiting, hence 0.
    if (q.scanned != link.sent) advance(q.scanned, 0); // lines passed over at the end
    if (q.capped) {
        pass.result = Sent::more;
        pass.message = std::to_string(pass.waiting) + " more practices wait for the class (" +
                       std::to_string(link.cap) +
                       " at a time, the oldest first): they stay in takorin.log until sent";
    }
    return pass;
}

namespace {

// The process has a single sender. The thread polls wake[0] and stop writes to wake[1]; stopping
// is the only other thing the two threads share while it runs.
struct Sender {
    std::thread thread;
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping{false};
} sender;

void say(const std::string& text) {
    std::fprintf(stderr, "takorin: %s\n", text.c_str());
}

// The thread's body. It has its own copy of the link, so its changes need no lock and reach others
// only through the state file.
void run(Link link) {
    // Watching begins before the first pass, so a practice written while that pass runs leaves an
    // event that wakes the poll. Saving the state in this folder may wake it too, but a pass with
    // nothing new saves nothing, so this settles.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch >= 0)
        ::inotify_add_watch(watch, link.folder.c_str(),
                            IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
    int backoff = 0; // seconds before the next try after a failure; 0: none waits
    bool said_offline = false;
    for (;;) {
        // Read before the pass, not after: a stop that comes during the pass is then seen on the
        // next round, which still makes its last try.
        const bool last = sender.stopping.load();
        if (last) link.timeout_seconds = 3; // the program is ending: a short last try
        Pass pass = send_pending(link);
        // Goes on at once while the cap leaves lines over. When stopping, the rest is left for the
        // next start, so the program's end is not held up.
        while (pass.result == Sent::more && !sender.stopping.load()) {
            say(pass.message);
            pass = send_pending(link);
        }
        if (pass.result == Sent::signed_out) {
            say(pass.message);
            break;
        }
        if (pass.result == Sent::offline) {
            if (!said_offline)
                say(pass.message + ": " + std::to_string(pass.waiting) +
                    " not sent yet, kept in takorin.log and sent when it is back");
            said_offline = true;
            // Waits 2, 4, 8, 16, 32 and then 60 seconds while failures go on.
            backoff = backoff == 0 ? 2 : std::min(backoff * 2, 60);
        } else {
            if (!pass.message.empty()) say(pass.message); // a practice passed over
            if (said_offline && pass.stored + pass.again > 0)
                say("the class has every practice again (" + std::to_string(pass.stored) +
                    " sent)");
            said_offline = false;
            backoff = 0;
        }
        if (last) {
            if (pass.result == Sent::offline)
                say(pass.message + ": " + std::to_string(pass.waiting) +
                    " not sent yet, kept in takorin.log: they go at the next start");
            break;
        }
        pollfd fds[2] = {{sender.wake[0], POLLIN, 0}, {watch, POLLIN, 0}};
        // After a success it waits without limit for a change or a stop. The wake byte is never
        // read, so a stop sent during a pass makes this return at once.
        const int n = ::poll(fds, watch >= 0 ? 2 : 1, backoff > 0 ? backoff * 1000 : -1);
        if (n > 0 && (fds[1].revents & POLLIN)) {
            char events[4096];
            // The events' contents do not matter, since the next pass reads the log itself. The
            // descriptor does not block, so the loop ends when the queue is empty.
            while (::read(watch, events, sizeof events) > 0) {}
            // From 60 this drops to 2, so if the coming pass fails too, the next wait is 4
            // seconds.
            backoff = std::min(backoff, 2); // a new practice: try again soon
        }
    }
    if (watch >= 0) ::close(watch);
}

} // namespace

void start(const Link& link) {
    // Also true after the thread has ended by itself on a lost sign-in: stop must be called before
    // a new start has any effect.
    if (sender.thread.joinable()) return;
    // A connection the server drops mid-send (TLS writes included) is an error to try
    // again, never the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    if (::pipe2(sender.wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    sender.stopping = false;
    sender.thread = std::thread(run, link);
}

// Waits for the last try to end. Needed before the program exits once start has run, as destroying
// a joinable std::thread calls std::terminate.
void stop() {
    if (!sender.thread.joinable()) return;
    // Set before the byte is written, so that the thread finds it true when the poll wakes.
    sender.stopping = true;
    const char byte = 1;
    if (::write(sender.wake[1], &byte, 1) < 0) {}
    // The pipe may be closed only after this, since the thread polls it until it ends.
    sender.thread.join();
    ::close(sender.wake[0]);
    ::close(sender.wake[1]);
    sender.wake[0] = sender.wake[1] = -1;
}

} // namespace class_link

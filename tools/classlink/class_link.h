// The desktop program in a class of takorin-class: the sign-in kept in the learner's folder
// (takorin-class.json: the server, the learner's token, how far takorin.log has been sent)
// and the sending of each new line of takorin.log. The record stays the source of truth: the
// lines past the sent point are the queue, each sent with an id made from the line itself,
// so that a line sent again (an answer lost, the point set back) is stored once.
#pragma once
#include <cstdint>
#include <string>

namespace class_link {

constexpr char state_name[] = "takorin-class.json";
// The most lines one pass takes from the queue (and so the most the server gets in a row
// of requests); what waits beyond them stays in takorin.log for the next pass.
constexpr int64_t queue_cap = 5000;
constexpr size_t lines_a_request = 500; // the server's most a request

struct Link {
    std::string folder; // the learner's folder: takorin.log and the state file
    std::string url;    // http://host:port of the class's server; empty: in no class
    std::string token, learner, code;
    int64_t sent = 0;       // bytes of takorin.log the server holds
    uint32_t sent_tail = 0; // CRC-32 of the line that ends there: the file is the same one
    int64_t cap = queue_cap;
    int timeout_seconds = 10;
};

// Reads the folder's state; false with nothing set when there is none (or it is damaged:
// then why says so).
bool load(Link& link, const std::string& folder, std::string& why);
// Writes the state as one step, readable by the learner only.
bool save(const Link& link, std::string& why);
// --class off: forgets the class (the state file removed); takorin.log is untouched.
bool leave(const std::string& folder, std::string& why);

// A server address as the learner types it: http:// or https:// (http:// when none is
// given), a host, an optional port; no path. False with the reason.
bool parse_url(const std::string& typed, std::string& url, std::string& why);

// Joins the class at URL with the code, name and PIN; on success the link holds the token,
// sent from the record's start (the whole record follows the learner), and is saved.
// message is the server's or the network's reason otherwise.
bool sign_in(Link& link, const std::string& url, const std::string& code, const std::string& name,
             const std::string& pin, std::string& message);

enum class Sent {
    all,        // nothing waits
    more,       // the cap was reached: call again
    offline,    // the server could not be reached or could not store: try again later
    signed_out, // the token is no longer the server's (revoked, learner or class removed)
};
struct Pass {
    Sent result = Sent::all;
    int64_t stored = 0, again = 0, waiting = 0; // waiting: complete lines still unsent
    std::string message;                        // for the learner; empty when all went well
};
// One pass: the lines past the sent point, oldest first, up to the cap, in requests of
// lines_a_request; the point is moved and saved after each answer. A record shorter than
// the point, or another file there, is sent from its start again.
Pass send_pending(Link& link);

// The sender of the desktop program: a thread that sends at start, after every change of
// takorin.log, and again after a failure (every few seconds, then less often), saying on
// standard error what the learner should know. stop() makes a last pass and ends it.
void start(const Link& link);
void stop();

} // namespace class_link

// The teacher's server's readers of what a request carries: a body of practices (JSON with
// record lines), names, dates of a range, a listening address. Whatever the bytes, each
// either refuses them with a 4xx and a message or gives values that hold what it promises.
#include "server/practices.h"
#include "server/roster.h"
#include "server/serve.h"
#include "server/sheet.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

using namespace takorin_class;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::vector<SentPractice> sent;
    int64_t clock = 0;
    if (auto refusal = parse_practices(bytes, sent, clock)) {
        if ((refusal->status != 400 && refusal->status != 413) || refusal->message.empty())
            std::abort();
    } else {
        if (sent.size() > max_practices_a_request || clock < 0) std::abort();
        for (const SentPractice& p : sent) {
            if (p.id.empty() || p.id.size() > max_id_bytes) std::abort();
            takorin::PracticeRecord again;
            if (!takorin::parse_record(p.line.data(), p.line.size(), again)) std::abort();
            if (again.right != p.record.right || again.seconds != p.record.seconds) std::abort();
        }
        // What was taken, sent again, is taken again alike.
        nlohmann::json list = nlohmann::json::array();
        for (const SentPractice& p : sent) list.push_back({{"id", p.id}, {"line", p.line}});
        std::vector<SentPractice> back;
        int64_t none = -1;
        if (parse_practices(nlohmann::json{{"practices", list}}.dump(), back, none) ||
            back.size() != sent.size() || none != 0)
            std::abort();
    }

    std::string name = bytes, why;
    if (clean_name(name, 60, why)) {
        if (name.empty() || !valid_utf8(name) || name.front() == ' ' || name.back() == ' ')
            std::abort();
        for (unsigned char c : name)
            if (c < 0x20 || c == 0x7F) std::abort();
    } else if (why.empty()) {
        std::abort();
    }

    const size_t half = size / 2;
    DateRange range;
    if (parse_range(bytes.substr(0, half), bytes.substr(half), range, why) &&
        range.to <= range.from)
        std::abort();

    std::string host;
    int port = -1;
    if (parse_listen(bytes, host, port) && (port < 0 || port > 65535 || host.empty())) std::abort();
    return 0;
}

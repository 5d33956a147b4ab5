/*
 * Gives request handlers a database connection for their thread, common JSON answers, and readers
 * for cookies and bearer tokens. A handler wrapped by guarded calls request_store, which opens the
 * connection on first use; when the database fails, guarded closes it and answers 503, and the
 * thread's next request opens another.
 */
#include "server/web.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace takorin_class {

namespace {

// No lock guards this, so it must be set before worker threads read it.
std::string store_target;

// The destructor runs even when the thread opened nothing, so store_close has to accept a Store
// with null handles.
struct ThreadStore {
    Store store;
    bool open = false;
    ~ThreadStore() { store_close(store); }
};

} // namespace

void set_store_target(const std::string& target) {
    store_target = target;
}

static thread_local ThreadStore mine;

Store& request_store() {
    if (!mine.open) {
        store_open(mine.store, store_target);
        // Set after store_open returns: if that throws, the next request tries again.
        mine.open = true;
    }
    return mine.store;
}

void answer_json(httplib::Response& res, int status, const std::string& json) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(json, "application/json; charset=utf-8");
}

void answer_error(httplib::Response& res, int status, const std::string& message) {
    answer_json(res, status, nlohmann::json{{"error", message}}.dump());
}

httplib::Server::Handler
guarded(std::function<void(const httplib::Request&, httplib::Response&)> handler) {
    return [handler](const httplib::Request& req, httplib::Response& res) {
        try {
            handler(req, res);
        } catch (const StoreError& e) {
            std::fprintf(stderr, "takorin-class: %s\n", e.what());
            // A connection that failed is opened afresh by the next request of this thread.
            store_close(mine.store);
            // Without this, request_store would hand out the closed connection.
            mine.open = false;
            answer_error(res, 503, "the database is not available; try again in a moment");
        } catch (const std::bad_alloc&) {
            answer_error(res, 503, "the server is short of memory; try again in a moment");
        }
    };
}

// For "a=1; sid=xyz" and the name sid this gives xyz. Requiring = right after the name keeps sid2
// from matching; the first match wins, and a missing cookie reads like an empty one.
std::string cookie_value(const httplib::Request& req, const std::string& name) {
    for (size_t n = 0; n < req.get_header_value_count("Cookie"); ++n) {
        const std::string header = req.get_header_value("Cookie", n);
        size_t at = 0;
        while (at < header.size()) {
            size_t end = header.find(';', at);
            if (end == std::string::npos) end = header.size();
            std::string pair = header.substr(at, end - at);
            const size_t first = pair.find_first_not_of(' ');
            pair = first == std::string::npos ? "" : pair.substr(first);
            if (pair.size() > name.size() && pair.compare(0, name.size(), name) == 0 &&
                pair[name.size()] == '=')
                return pair.substr(name.size() + 1);
            at = end + 1;
        }
    }
    return "";
}

// The scheme is matched with its case and its space; other headers give an empty token.
std::string bearer_token(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    return header.compare(0, scheme.size(), scheme) == 0 ? header.substr(scheme.size()) : "";
}

} // namespace takorin_class

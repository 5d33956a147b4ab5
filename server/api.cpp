// The learners' API: join a class, send practices, read one's own record and settings back.
// Every answer is JSON; every refusal says what was wrong.
#include "server/learner_settings.h"
#include "server/practices.h"
#include "server/web.h"

#include <nlohmann/json.hpp>

namespace takorin_class {

namespace {

using nlohmann::json;

// Sends a refusal from one of the store functions with the status it carries. Handlers write it as
// "return refuse(...)", so that nothing after it can answer a second time.
void refuse(httplib::Response& res, const Refusal& refusal) {
    answer_error(res, refusal.status, refusal.message);
}

// The JSON object of a body, or a refusal already answered.
bool json_body(const httplib::Request& req, httplib::Response& res, json& body) {
    // With exceptions switched off (the false), broken or empty text gives a discarded value
    // instead of a throw. Valid JSON that is not an object, such as [1] or 3, is turned away as
    // well.
    body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        answer_error(res, 400, "the body is not a JSON object (UTF-8)");
        return false;
    }
    return true;
}

// A field that is missing and one of another type both come out empty: {"pin":1234} gives "",
// since the PIN is a number there and not a string. What takes the text decides about an empty
// one.
std::string text_field(const json& body, const char* name) {
    const auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The learner the request's token names, or 401 answered.
std::optional<Learner> signed_learner(const httplib::Request& req, httplib::Response& res) {
    // Callers must return at once when this gives nothing, because the 401 is already written. The
    // two messages tell a missing token from one that was sent but matches no learner.
    const std::string token = bearer_token(req);
    if (token.empty()) {
        answer_error(res, 401, "no learner's token: send \"Authorization: Bearer TOKEN\"");
        return std::nullopt;
    }
    std::optional<Learner> learner = learner_by_token(request_store(), token);
    if (!learner) answer_error(res, 401, "the token is not a learner's token (ended or wrong)");
    return learner;
}

void join(const httplib::Request& req, httplib::Response& res) {
    json body;
    if (!json_body(req, res, body)) return;
    // join_class fills both of these; they are read only when it gave no refusal.
    std::string token;
    Learner learner;
    if (auto refusal =
            join_class(request_store(), text_field(body, "code"), text_field(body, "name"),
                       text_field(body, "pin"), req.remote_addr, token, learner))
        return refuse(res, *refusal);
    answer_json(
        res, 200,
        json{{"token", token}, {"learner", learner.name}, {"learner_id", learner.id}}.dump());
}

// Stores a batch of practices for the learner of the token; the body never says whose they are.
// The token is looked at before the body, and the whole body is parsed before anything is stored,
// so a refused batch leaves no part of itself behind.
void send(const httplib::Request& req, httplib::Response& res) {
    const auto learner = signed_learner(req, res);
    if (!learner) return;
    std::vector<SentPractice> sent;
    int64_t clock = 0;
    if (auto refusal = parse_practices(req.body, sent, clock)) return refuse(res, *refusal);
    const StoredCount count = store_practices(request_store(), learner->id, sent, clock);
    // Said only once the transaction is committed.
    answer_json(res, 200, json{{"stored", count.stored}, {"again", count.again}}.dump());
}

void read_back(const httplib::Request& req, httplib::Response& res) {
    const auto learner = signed_learner(req, res);
    if (!learner) return;
    // Starts as an array, so that a learner without practices gets [] and not null.
    json list = json::array();
    for (const StoredPractice& p : practices_of(request_store(), learner->id))
        list.push_back(
            json{{"id", p.id}, {"line", p.line}, {"received", p.received}, {"placed", p.placed}});
    answer_json(res, 200, json{{"learner", learner->name}, {"practices", list}}.dump());
}

// The same record as a takorin.log file, for the learner's program to read as its own.
void record_file(const httplib::Request& req, httplib::Response& res) {
    const auto learner = signed_learner(req, res);
    if (!learner) return;
    // A learner without practices gets the header alone.
    std::string text = std::string(takorin::record_header);
    for (const StoredPractice& p : practices_of(request_store(), learner->id))
        text += p.line + "\n";
    res.set_header("Cache-Control", "no-store");
    res.set_content(text, "text/tab-separated-values; charset=utf-8");
}

// The names to choose from at the sign-in: GET /api/class?code=CODE.
void class_names(const httplib::Request& req, httplib::Response& res) {
    std::string name;
    std::vector<std::string> names;
    // Only a missing parameter is caught here; "?code=" with nothing after it goes on to
    // class_list as an empty code.
    if (!req.has_param("code")) return answer_error(res, 400, "which class: /api/class?code=CODE");
    if (auto refusal =
            class_list(request_store(), req.get_param_value("code"), req.remote_addr, name, names))
        return refuse(res, *refusal);
    answer_json(res, 200, json{{"class", name}, {"learners", names}}.dump());
}

// A shared PC signs out: the learner's token ends there.
void sign_out_learner(const httplib::Request& req, httplib::Response& res) {
    // The token has to be a learner's still, so signing out twice with the same one answers 401
    // the second time.
    if (!signed_learner(req, res)) return;
    end_learner_token(request_store(), bearer_token(req));
    answer_json(res, 200, R"({"signed_out":true})");
}

void read_settings(const httplib::Request& req, httplib::Response& res) {
    const auto learner = signed_learner(req, res);
    if (!learner) return;
    // "settings" is null when settings_of gives nothing, which tells a learner without settings
    // from one whose settings are there as base64.
    const auto bytes = settings_of(request_store(), learner->id);
    answer_json(res, 200, json{{"settings", bytes ? json(to_base64(*bytes)) : json()}}.dump());
}

void write_settings(const httplib::Request& req, httplib::Response& res) {
    const auto learner = signed_learner(req, res);
    if (!learner) return;
    json body;
    if (!json_body(req, res, body)) return;
    // A body without "settings" arrives as empty text, decodes to no bytes and fails the length
    // check in store_settings.
    if (auto refusal = store_settings(request_store(), learner->id, text_field(body, "settings")))
        return refuse(res, *refusal);
    answer_json(res, 200, R"({"stored":true})");
}

} // namespace

// Ties each address to its handler. The handlers that use request_store() all go through guarded;
// the health check reads no store and is added without it.
void add_api(httplib::Server& server) {
    server.Post("/api/join", guarded(join));
    server.Post("/api/practices", guarded(send));
    server.Get("/api/practices", guarded(read_back));
    server.Get("/api/record", guarded(record_file));
    server.Get("/api/class", guarded(class_names));
    server.Get("/api/settings", guarded(read_settings));
    server.Put("/api/settings", guarded(write_settings));
    server.Post("/api/signout", guarded(sign_out_learner));
    server.Get("/api/health", [](const httplib::Request&, httplib::Response& res) {
        answer_json(res, 200, R"({"ok":true})");
    });
}

} // namespace takorin_class

// What the request handlers share: the database connection of the worker thread, the
// answers every handler gives alike, and the pieces of a request they read.
#pragma once
#include "server/roster.h"
#include "server/store.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace takorin_class {

// Set once before serving; each worker thread opens its own connection on first use.
void set_store_target(const std::string& target);
Store& request_store();

constexpr size_t max_body_bytes = 2 << 20;

void answer_json(httplib::Response& res, int status, const std::string& json);
void answer_error(httplib::Response& res, int status, const std::string& message);
// Runs a handler so that a failure of the database answers 503 with its message, and
// nothing a request carries ends in a 500.
httplib::Server::Handler
guarded(std::function<void(const httplib::Request&, httplib::Response&)> handler);

std::string cookie_value(const httplib::Request& req, const std::string& name);
std::string bearer_token(const httplib::Request& req);

void add_api(httplib::Server& server);
void add_pages(httplib::Server& server, bool tls);

} // namespace takorin_class

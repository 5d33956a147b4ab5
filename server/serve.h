// takorin-class serve: the HTTP server over the class's database until SIGINT or SIGTERM.
#pragma once
#include <string>

namespace takorin_class {

struct ServeOptions {
    std::string db;                // a SQLite file or a postgresql:// address
    std::string host = "0.0.0.0";  // all IPv4 addresses; "::" for all of IPv6 too
    int port = 8080;               // 0: any free port (printed)
    std::string site;              // the learners' web page; empty: none found
    std::string tls_cert, tls_key; // both given: HTTPS
};

// Splits ADDR:PORT ([ADDR]:PORT for IPv6; ":PORT" or "PORT" for all addresses); false when
// it is neither.
bool parse_listen(const std::string& text, std::string& host, int& port);
// Returns the program's exit status.
int serve(const ServeOptions& options);

} // namespace takorin_class

/*
 * Turns a listen text into a host and port, and runs the web server from start to stop. serve
 * first opens the store once, so a bad database ends the start early, then blocks the stop
 * signals, builds an HTTP or HTTPS server, adds the routes and binds the port. Only then does it
 * print the addresses to open and start listening, which holds the calling thread until a signal
 * or a socket failure. The order matters: threads inherit the signal mask, and the port may not be
 * known before the bind.
 */
#include "server/serve.h"

#include "server/web.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

namespace takorin_class {

namespace {

// The addresses of this machine that learners' browsers can reach, for the start message.
std::vector<std::string> reachable_addresses(const std::string& host) {
    std::vector<std::string> out;
    if (host != "0.0.0.0" && host != "::") {
        // A fixed host is the only address to show; IPv6 gets brackets for the URL, so ::1 becomes
        // [::1].
        out.push_back(host.find(':') != std::string::npos ? "[" + host + "]" : host);
        return out;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a; a = a->ifa_next) {
            // An interface may have no address at all, so the null check comes before the family
            // is read.
            if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
            if (a->ifa_addr->sa_family != AF_INET) continue;
            char text[INET_ADDRSTRLEN];
            if (inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text,
                          sizeof text))
                out.push_back(text);
        }
        freeifaddrs(list);
    }
    // With no network up, the start message still shows an address that works on this machine.
    if (out.empty()) out.push_back("127.0.0.1");
    return out;
}

const char no_site_page[] =
    "<!DOCTYPE html>\n<html lang=\"th\"><head><meta charset=\"utf-8\">"
    "<title>takorin-class</title></head><body>\n"
    "<h1>takorin-class</h1>\n"
    "<p>หน้าเว็บสำหรับผู้เรียนยังไม่ได้ติดตั้งบนเครื่องนี้ / The learners' web page is not "
    "installed on this server.</p>\n"
    "<p><a href=\"/teacher\">หน้าครู / The teacher's pages</a></p>\n</body></html>\n";

} // namespace

bool parse_listen(const std::string& text, std::string& host, int& port) {
    std::string port_text = text;
    host = "0.0.0.0";
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find("]:");
        if (close == std::string::npos) return false;
        // For "[::1]:8080", close is 4: the host is the 3 characters from 1, and the port starts
        // at 6.
        host = text.substr(1, close - 1);
        port_text = text.substr(close + 2);
    } else if (const size_t colon = text.rfind(':'); colon != std::string::npos) {
        if (text.find(':') != colon) return false; // IPv6 needs its brackets
        if (colon > 0) host = text.substr(0, colon);
        port_text = text.substr(colon + 1);
    }
    // Five digits at most keep std::stoi within range; 99999 still parses and is refused by the
    // limit below.
    if (port_text.empty() || port_text.size() > 5) return false;
    for (char c : port_text)
        if (c < '0' || c > '9') return false;
    port = std::stoi(port_text);
    if (port > 65535 || host.empty()) return false;
    in6_addr any6;
    in_addr any4;
    return inet_pton(AF_INET, host.c_str(), &any4) == 1 ||
           inet_pton(AF_INET6, host.c_str(), &any6) == 1;
}

int serve(const ServeOptions& options) {
    // The hashes' working memory (tens of MiB) is always mapped apart and given back when
    // they end, rather than kept in the allocator's arenas of the threads that hashed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // The schema is brought up to date once, before any request.
    try {
        Store first;
        store_open(first, options.db);
        store_close(first);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "takorin-class: %s\n", e.what());
        return 1;
    }
    set_store_target(options.db);

    // SIGINT and SIGTERM are taken by one thread that stops the server; every other
    // thread, the server's workers included, has them blocked.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Must come before any thread is started, since a new thread inherits this mask. sigwait in
    // the stopper also needs the signals blocked, or their default action would end the process.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    // A browser that closes its connection early then causes a failed write, not the end of the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // The certificate alone decides between HTTPS and HTTP; the key is looked at only when there
    // is one.
    const bool tls = !options.tls_cert.empty();
    std::unique_ptr<httplib::Server> server;
    if (tls) {
        auto secure =
            std::make_unique<httplib::SSLServer>(options.tls_cert.c_str(), options.tls_key.c_str());
        if (!secure->is_valid()) {
            std::fprintf(stderr, "takorin-class: cannot use the certificate %s with the key %s\n",
                         options.tls_cert.c_str(), options.tls_key.c_str());
            return 1;
        }
        server = std::move(secure);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    // A kept-alive connection holds its worker until it closes, so 64 connections are served at
    // once and further ones queue.
    server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    server->set_payload_max_length(max_body_bytes);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    server->set_keep_alive_timeout(30);
    server->set_keep_alive_max_count(1000);
    // An answer's head and body go out at once, not 40 ms apart behind a delayed ACK.
    server->set_tcp_nodelay(true);
    // httplib's own refusals (a body too large, a path unknown) get a message too.
    server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // A handler that has already written its own error body keeps it; only empty answers are
        // filled in.
        if (!res.body.empty()) return;
        const char* what = res.status == 404   ? "no such page"
                           : res.status == 413 ? "the request is too large"
                           : res.status == 400 ? "the request is malformed"
                                               : "the request was refused";
        answer_error(res, res.status, what);
    });
    server->set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            answer_error(res, 500, "the server failed on this request");
        });
    server->set_default_headers(
        {{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
    add_api(*server);
    add_pages(*server, tls);
    struct stat st {};
    // Checked left to right: the mount is tried only for an existing directory, and any failure
    // leads to the fallback page at "/".
    const bool have_site = !options.site.empty() && ::stat(options.site.c_str(), &st) == 0 &&
                           S_ISDIR(st.st_mode) && server->set_mount_point("/", options.site);
    if (!have_site) {
        server->Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(no_site_page, "text/html; charset=utf-8");
        });
    }

    int port = options.port;
    // Port 0 asks the system for a free port, and the number it gives replaces 0 in the messages
    // below.
    if (port == 0) {
        port = server->bind_to_any_port(options.host);
        if (port < 0) port = -1;
    } else if (!server->bind_to_port(options.host, port)) {
        port = -1;
    }
    if (port < 0) {
        std::fprintf(stderr,
                     "takorin-class: cannot listen on %s port %d (in use, or not allowed)\n",
                     options.host.c_str(), options.port);
        return 1;
    }
    const char* scheme = tls ? "https" : "http";
    std::printf("takorin-class: serving on port %d\n", port);
    for (const std::string& address : reachable_addresses(options.host))
        std::printf("  learners open   %s://%s:%d/\n  the teacher at  %s://%s:%d/teacher\n", scheme,
                    address.c_str(), port, scheme, address.c_str(), port);
    if (!have_site)
        std::printf("  (the learners' web page is not installed here: build it with\n"
                    "   TAKORIN_WEB_BUILD_ONLY=1 ./web.sh in the source and start with\n"
                    "   --site build-web/site; the teacher's pages work without it)\n");
    // Output to a pipe or log file is buffered in blocks, so without this the addresses could stay
    // unseen while the server runs.
    std::fflush(stdout);

    // Holds references to server and stop_signals, both local to serve, so it must be joined
    // before serve returns.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stop_signals, &signal);
        server->stop();
    });
    // Blocks here for the server's whole life, until stop is called or accepting connections
    // fails.
    const bool listened = server->listen_after_bind();
    // Ended by a signal, or the listening socket failed: either way wake the stopper.
    if (server->is_running()) server->stop();
    // If listening failed with no signal sent, the stopper is still in sigwait and join would hang
    // without this. If it has already woken, the blocked signal just stays pending for that
    // thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::printf("takorin-class: stopped\n");
    // A stop by signal counts as success, so the exit status is 1 only when something failed.
    return listened ? 0 : 1;
}

} // namespace takorin_class

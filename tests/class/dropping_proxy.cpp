/*
 * Relays TCP connections to a local server and breaks some on purpose. An accept loop on one
 * thread numbers the connections, decides which to cut and gives each to a detached relay thread.
 * The relays hold the DroppingProxy by reference and count themselves in relaying, so the object
 * must outlive them; stop_proxy first ends the loop, then waits for that count to reach zero.
 */
#include "dropping_proxy.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace class_test {

namespace {

enum class Cut { none, answer, request };

void relay(DroppingProxy& proxy, int client, Cut cut) {
    // A request cut opens no upstream socket: the relay loop is skipped and the client closed with
    // nothing forwarded.
    const int upstream = cut == Cut::request ? -1 : ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(proxy.server_port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (upstream >= 0 && ::connect(upstream, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        pollfd fds[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
        char buffer[65536];
        bool open = true;
        // The 10 s limit starts afresh with every wait.
        while (open && ::poll(fds, 2, 10000) > 0) {
            for (int side = 0; side < 2 && open; ++side) {
                if (!(fds[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t n = ::recv(fds[side].fd, buffer, sizeof buffer, 0);
                if (n <= 0 || (side == 1 && cut == Cut::answer)) {
                    open = false; // an answer cut is lost whole
                    break;
                }
                // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE
                // that would end the test.
                if (::send(fds[1 - side].fd, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n)
                    open = false;
            }
        }
    }
    if (upstream >= 0) ::close(upstream);
    ::close(client);
    // Comes last, since stop_proxy may return once this reaches zero.
    --proxy.relaying;
}

} // namespace

bool start_proxy(DroppingProxy& proxy, int server_port, int every, bool both_kinds) {
    proxy.server_port = server_port;
    proxy.every = every;
    proxy.both_kinds = both_kinds;
    proxy.listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(proxy.listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(proxy.listener, 128) != 0)
        return false;
    socklen_t size = sizeof at;
    ::getsockname(proxy.listener, reinterpret_cast<sockaddr*>(&at), &size);
    proxy.port = ntohs(at.sin_port);
    proxy.thread = std::thread([&proxy] {
        while (!proxy.stopping) {
            // The short wait lets the loop notice stopping, which a blocking accept would not.
            pollfd fd = {proxy.listener, POLLIN, 0};
            if (::poll(&fd, 1, 100) <= 0) continue;
            const int client = ::accept(proxy.listener, nullptr, nullptr);
            if (client < 0) continue;
            const int n = ++proxy.connections;
            Cut cut = Cut::none;
            if (n % proxy.every == 0) {
                // With every = 3 and both kinds, connection 3 loses its request (3 / 3 is odd), 6
                // its answer, 9 its request.
                cut = proxy.both_kinds && (n / proxy.every) % 2 == 1 ? Cut::request : Cut::answer;
                ++(cut == Cut::request ? proxy.requests_cut : proxy.answers_cut);
            }
            // Counted before the thread starts, so stop_proxy cannot miss a relay about to run.
            ++proxy.relaying;
            std::thread(relay, std::ref(proxy), client, cut).detach();
        }
    });
    return true;
}

void stop_proxy(DroppingProxy& proxy) {
    proxy.stopping = true;
    proxy.thread.join();
    ::close(proxy.listener);
    // Each relay ends within its idle limit once both sides are quiet.
    for (int waited = 0; proxy.relaying > 0 && waited < 300; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

} // namespace class_test

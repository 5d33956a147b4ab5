// A proxy on 127.0.0.1 in front of a server that cuts one connection in every N: one that the
// server has answered, before the answer reaches the sender (the practices are stored and the
// sender does not know it), and, when both kinds are asked for, every other cut one before
// its request reaches the server. Each connection is relayed by a thread of its own.
#pragma once
#include <atomic>
#include <thread>

namespace class_test {

struct DroppingProxy {
    int listener = -1, port = 0, server_port = 0;
    int every = 3;           // every Nth connection is cut
    bool both_kinds = false; // cut before the request too, every other time
    std::atomic<int> connections{0}, answers_cut{0}, requests_cut{0};
    std::atomic<int> relaying{0};
    std::atomic<bool> stopping{false};
    std::thread thread;
};

// Listens on a free port of 127.0.0.1 (proxy.port), relaying to server_port; false when it
// cannot listen.
bool start_proxy(DroppingProxy& proxy, int server_port, int every, bool both_kinds = false);
// Stops listening and waits for the relays under way (a relay idle 10 s ends by itself).
void stop_proxy(DroppingProxy& proxy);

} // namespace class_test

#include "platform/sdl/shm_ring.h"

namespace shm_ring {

void reset(Ring& ring, size_t size) {
    ring = Ring{};
    ring.size = size;
}

long take(Ring& ring, size_t bytes) {
    if (bytes == 0 || bytes > ring.size) return -1;
    if (ring.handed == ring.returned) ring.handed = ring.returned = 0; // all free: from the start
    const uint64_t at = ring.handed % ring.size;
    const uint64_t next_lap = ring.handed - at + ring.size;
    // A piece that would run past the end starts the next lap, the rest of this one unused
    // until the piece comes back. Past half the ring the next lap starts as soon as its
    // start is free: the parts in use then stay in the first half and a little more, the
    // memory that a frame at rest touches.
    const bool wrap = at + bytes > ring.size ||
                      (at >= ring.size / 2 && next_lap + bytes - ring.returned <= ring.size);
    const uint64_t start = wrap ? next_lap : ring.handed;
    if (start + bytes - ring.returned > ring.size) return -1;
    ring.handed = start + bytes;
    return static_cast<long>(start % ring.size);
}

void sent(Ring& ring, unsigned long request, bool asking) {
    ring.parts.push_back({ring.handed, request});
    if (asking) ring.asked = request;
}

void done(Ring& ring, unsigned long processed) {
    while (!ring.parts.empty() && ring.parts.front().request <= processed) {
        ring.returned = ring.parts.front().end;
        ring.parts.pop_front();
    }
}

bool ask(const Ring& ring, unsigned long processed) {
    return ring.handed - ring.returned > ring.size / 2 && ring.asked <= processed;
}

} // namespace shm_ring

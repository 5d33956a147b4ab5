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
    // A piece that would run past the end starts the next lap; the rest of this one stays
    // unused until the piece comes back.
    const uint64_t skip = at + bytes > ring.size ? ring.size - at : 0;
    if (ring.handed + skip + bytes - ring.returned > ring.size) return -1;
    ring.handed += skip;
    const long offset = static_cast<long>(ring.handed % ring.size);
    ring.handed += bytes;
    return offset;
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

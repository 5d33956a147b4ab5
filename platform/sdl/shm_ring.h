// Room for images in memory shared with the X server, handed out in turn around a ring.
// The server reads a part when it carries out the request that names it, at a time of its
// own: a part comes back only once the server is known to have carried that request out.
// Every event and reply from the server tells the last request it has carried out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace shm_ring {

struct Part {
    uint64_t end;          // the ring's count of bytes handed out, up to the end of this part
    unsigned long request; // the request that reads it
};

struct Ring {
    size_t size = 0;
    uint64_t handed = 0;     // bytes handed out since the start, the unused ends of laps included
    uint64_t returned = 0;   // of those, bytes the server has read
    std::deque<Part> parts;  // handed out and not yet returned, oldest first
    unsigned long asked = 0; // the last request that asked the server to tell when it is done
};

// Starts a ring of SIZE bytes (a multiple of 4), all free.
void reset(Ring& ring, size_t size);
// The offset of BYTES (a multiple of 4) in one piece, or -1 when there is no such room free.
// The caller names the request that reads them with sent() before it takes more, and whether
// that request asks the server to tell when it is done.
long take(Ring& ring, size_t bytes);
void sent(Ring& ring, unsigned long request, bool asking);
// The server has carried out every request up to PROCESSED: what they read comes back.
void done(Ring& ring, unsigned long processed);
// True when the request about to be sent should ask the server to tell when it is done: more
// than half the ring is out and no such question is still unanswered. Without it the ring
// would fill while the server has nothing else to tell.
bool ask(const Ring& ring, unsigned long processed);

} // namespace shm_ring

#include "platform/heap.h"

#include "platform/backend.h"

#include <cstddef>
#include <cstdlib>

namespace {

unsigned long allocations = 0;
unsigned long in_use = 0;

// Each block carries its size and its place in the list of blocks in use in front of it,
// so that the heap knows what is in use and a test can take back what a program left.
struct Header {
    unsigned long size;
    Header* prev;
    Header* next;
};
constexpr size_t header_size = (sizeof(Header) + alignof(std::max_align_t) - 1) /
                               alignof(std::max_align_t) * alignof(std::max_align_t);
Header* live = nullptr;

} // namespace

void* farmalloc(unsigned long size) {
    ++allocations;
    if (allocations == backend::failing_allocation()) return nullptr;
    auto* start = static_cast<unsigned char*>(std::malloc(header_size + (size ? size : 1)));
    if (!start) return nullptr;
    auto* h = reinterpret_cast<Header*>(start);
    *h = Header{size, nullptr, live};
    if (live) live->prev = h;
    live = h;
    in_use += size;
    return start + header_size;
}

void farfree(void* block) {
    if (!block) return;
    auto* h = reinterpret_cast<Header*>(static_cast<unsigned char*>(block) - header_size);
    (h->prev ? h->prev->next : live) = h->next;
    if (h->next) h->next->prev = h->prev;
    in_use -= h->size;
    std::free(h);
}

void heap_release_all() {
    while (live) farfree(reinterpret_cast<unsigned char*>(live) + header_size);
}

unsigned long heap_allocations() {
    return allocations;
}
unsigned long heap_in_use() {
    return in_use;
}
void heap_reset() {
    allocations = 0;
}

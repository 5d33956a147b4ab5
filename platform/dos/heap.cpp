// The far heap of the DOS build: blocks handed out first-fit from chunks of conventional
// memory that DOS allocates (INT 21h AH=48h) as they are needed and takes back (AH=49h)
// once nothing in them is in use, so that what DOS has free shows what the program holds.
#include "platform/heap.h"
#include "platform/dos/realmode.h"

#include <cstdint>

namespace {

constexpr uint32_t chunk_bytes = 16384; // the least a chunk asks DOS for
constexpr uint32_t unused = 0xFFFFFFFFu;

struct Block {          // 16 bytes, in front of each block
    uint32_t size;      // bytes of the block, a multiple of 16
    uint32_t requested; // what farmalloc was asked for; `unused` when free
    uint32_t pad[2];
};
struct Chunk { // 16 bytes, then its blocks
    Chunk* next;
    uint32_t bytes; // of its blocks
    uint16_t segment;
    uint16_t pad[3];
};
static_assert(sizeof(Block) == 16 && sizeof(Chunk) == 16, "paragraphs");

struct Heap {
    Chunk* chunks;
    unsigned long allocations;
    unsigned long in_use;
};
Heap heap;

Block* first(Chunk* c) {
    return reinterpret_cast<Block*>(c + 1);
}
Block* after(Block* b) {
    return reinterpret_cast<Block*>(reinterpret_cast<uint8_t*>(b + 1) + b->size);
}
uint8_t* end_of(Chunk* c) {
    return reinterpret_cast<uint8_t*>(first(c)) + c->bytes;
}

// A free block of at least NEED bytes in chunk C, free neighbours joined on the way.
Block* fit(Chunk* c, uint32_t need) {
    for (Block* b = first(c); reinterpret_cast<uint8_t*>(b) < end_of(c); b = after(b)) {
        if (b->requested != unused) continue;
        for (Block* n = after(b);
             reinterpret_cast<uint8_t*>(n) < end_of(c) && n->requested == unused; n = after(b))
            b->size += sizeof(Block) + n->size;
        if (b->size >= need) return b;
    }
    return nullptr;
}

Chunk* new_chunk(uint32_t need) {
    uint32_t bytes = need + sizeof(Chunk) + sizeof(Block);
    if (bytes < chunk_bytes) bytes = chunk_bytes;
    uint32_t paragraphs = (bytes + 15) / 16;
    if (paragraphs > 0xFFFF) return nullptr;
    RmCall c = dos::dos21(0x4800, paragraphs);
    if (dos::carry(c)) {
        // Less than a chunk is left: just what this block needs.
        paragraphs = (need + sizeof(Chunk) + sizeof(Block) + 15) / 16;
        c = dos::dos21(0x4800, paragraphs);
        if (dos::carry(c)) return nullptr;
    }
    const auto segment = static_cast<uint16_t>(c.eax);
    auto* chunk = dos::at_linear<Chunk>(uint32_t{segment} << 4);
    chunk->segment = segment;
    chunk->bytes = paragraphs * 16 - sizeof(Chunk);
    Block* b = first(chunk);
    b->size = chunk->bytes - sizeof(Block);
    b->requested = unused;
    chunk->next = heap.chunks;
    heap.chunks = chunk;
    return chunk;
}

void give_back(Chunk* chunk) {
    for (Chunk** link = &heap.chunks; *link; link = &(*link)->next)
        if (*link == chunk) {
            *link = chunk->next;
            break;
        }
    RmCall c{};
    c.eax = 0x4900;
    c.es = chunk->segment;
    dos::interrupt(0x21, c);
}

} // namespace

void* farmalloc(unsigned long size) {
    ++heap.allocations;
    const uint32_t need = (static_cast<uint32_t>(size ? size : 1) + 15) & ~15u;
    if (size > 0x9FFFF) return nullptr;
    Block* b = nullptr;
    for (Chunk* c = heap.chunks; c && !b; c = c->next) b = fit(c, need);
    if (!b) {
        Chunk* c = new_chunk(need);
        if (!c) return nullptr;
        b = first(c);
    }
    if (b->size >= need + 2 * sizeof(Block)) {
        auto* rest = reinterpret_cast<Block*>(reinterpret_cast<uint8_t*>(b + 1) + need);
        rest->size = b->size - need - sizeof(Block);
        rest->requested = unused;
        b->size = need;
    }
    b->requested = static_cast<uint32_t>(size);
    heap.in_use += size;
    return b + 1;
}

void farfree(void* block) {
    if (!block) return;
    Block* b = static_cast<Block*>(block) - 1;
    heap.in_use -= b->requested;
    b->requested = unused;
    for (Chunk* c = heap.chunks; c; c = c->next) {
        if (reinterpret_cast<uint8_t*>(b) < reinterpret_cast<uint8_t*>(c) ||
            reinterpret_cast<uint8_t*>(b) >= end_of(c))
            continue;
        for (Block* p = first(c); reinterpret_cast<uint8_t*>(p) < end_of(c); p = after(p))
            if (p->requested != unused) return;
        give_back(c);
        return;
    }
}

void heap_release_all() {
    while (heap.chunks) give_back(heap.chunks);
    heap.in_use = 0;
}

unsigned long heap_allocations() {
    return heap.allocations;
}
unsigned long heap_in_use() {
    return heap.in_use;
}
void heap_reset() {
    heap.allocations = 0;
}

// The C++ run-time's allocations (the graphics library's tables) come from the same heap.
void* operator new(size_t size) {
    return farmalloc(size);
}
void* operator new[](size_t size) {
    return farmalloc(size);
}
void operator delete(void* p) noexcept {
    farfree(p);
}
void operator delete[](void* p) noexcept {
    farfree(p);
}
void operator delete(void* p, size_t) noexcept {
    farfree(p);
}
void operator delete[](void* p, size_t) noexcept {
    farfree(p);
}

#include "platform/heap.h"

#include "platform/backend.h"

#include <cstdlib>

namespace {
unsigned long allocations = 0;
}

void* farmalloc(unsigned long size) {
    ++allocations;
    if (allocations == backend::failing_allocation()) return nullptr;
    return std::malloc(size ? size : 1);
}

void farfree(void* block) { std::free(block); }

unsigned long heap_allocations() { return allocations; }
void heap_reset() { allocations = 0; }

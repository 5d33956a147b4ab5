// The far heap.
#pragma once
#include <cstddef>

void* farmalloc(unsigned long size);
void farfree(void* block);

// Allocations made so far (the simulated PC can make the N-th fail).
unsigned long heap_allocations();
void heap_reset();

// The far heap.
#pragma once
#include <cstddef>

void* farmalloc(unsigned long size);
void farfree(void* block);

// Allocations made so far (the simulated PC can make the N-th fail).
unsigned long heap_allocations();
// Bytes in the blocks that have not been freed.
unsigned long heap_in_use();
void heap_reset();
// Frees every block still in use: what a program ended in the middle of a dialog left
// (tests that start the program again in the same process).
void heap_release_all();

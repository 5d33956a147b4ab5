// The program on a real PC under DOS: start.S calls this in protected mode, once the
// zeroed data are clear and the static constructors have run.
#include "platform/console.h"
#include "platform/dos/realmode.h"
#include "platform/program.h"

#include <stddef.h>

namespace {

// What the far heap holds at its most, beside the loaded program: the two faces, a lesson,
// the counters, the flood fill's map, the whole-screen save under the progress screen and
// what that screen takes (the DOSBox test prints what the program holds on each screen),
// with room for the heap's chunks.
constexpr unsigned long heap_most = 376ul * 1024;

// The largest block of conventional memory DOS has free, in bytes.
unsigned long largest_free_block() {
    const RmCall c = dos::dos21(0x4800, 0xFFFF); // more than there can be: BX the most there is
    return (c.ebx & 0xFFFF) * 16ul;
}

} // namespace

extern "C" [[noreturn]] void dos_main() {
    // Refused at once, in text mode, rather than failing part way with too little memory.
    const unsigned long free = largest_free_block();
    if (free < heap_most) {
        pc_printf("TAKORIN needs %lu KB of free memory beside itself; DOS has %lu KB free.\n",
                  heap_most / 1024, free / 1024);
        pc_exit(1);
    }
    pc_exit(takorin_main());
}

// The C++ run-time's few hooks: static objects are never destroyed (the program ends
// through DOS), and a pure virtual call cannot happen in the program.
extern "C" {
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) {
    return 0;
}
void __cxa_pure_virtual() {
    pc_exit(1);
}
}

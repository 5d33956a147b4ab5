// The program on a real PC under DOS: start.S calls this in protected mode, once the
// zeroed data are clear and the static constructors have run.
#include "platform/console.h"
#include "platform/program.h"

#include <stddef.h>

extern "C" [[noreturn]] void dos_main() {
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

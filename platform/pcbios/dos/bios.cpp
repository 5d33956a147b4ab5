// park's PC services on a real PC under DOS: the interrupts are issued by dos_int, memory
// is read through ES, and the processor's own cli and hlt end the run.
#include "platform/pcbios/bios.h"

extern "C" uint16_t dos_int(uint32_t intno, REGS* in, REGS* out, SREGS* segs);

int int86(int intno, REGS* in, REGS* out) {
    return dos_int(static_cast<uint32_t>(intno), in, out, nullptr);
}

int int86x(int intno, REGS* in, REGS* out, SREGS* segs) {
    return dos_int(static_cast<uint32_t>(intno), in, out, segs);
}

uint16_t peek(uint16_t segment, uint16_t offset) {
    uint16_t value;
    asm volatile("pushw %%es\n\t"
                 "movw %1, %%es\n\t"
                 "movw %%es:(%%bx), %0\n\t"
                 "popw %%es"
                 : "=r"(value)
                 : "r"(segment), "b"(offset)
                 : "memory");
    return value;
}

void disable() {
    asm volatile("cli" ::: "memory");
}

// A non-maskable interrupt still wakes a halted processor: it halts again.
void cpu_halt() {
    for (;;) asm volatile("hlt");
}

// The DOS backend's door to the machine: software interrupts issued in real mode
// (start.S), the ports, and the link between the program's pointers (offsets from the load
// address, in protected mode) and real-mode addresses.
#pragma once
#include <cstddef>
#include <cstdint>

struct RmCall {
    uint32_t eax, ebx, ecx, edx, esi, edi, ebp;
    uint16_t ds, es; // 0: the program's own segment
    uint16_t flags;  // as the interrupt returned them
    uint8_t intno;
    uint8_t unused;
};
static_assert(sizeof(RmCall) == 36, "the layout start.S copies");

extern "C" void rm_call(RmCall* call);
extern "C" uint32_t load_base;   // linear address of the image (its segment * 16)
extern "C" uint16_t psp_segment; // the program segment prefix

namespace dos {

// Issues interrupt N in real mode with the registers of CALL, which takes what it returns.
inline void interrupt(uint8_t n, RmCall& call) {
    call.intno = n;
    rm_call(&call);
}
inline bool carry(const RmCall& call) {
    return (call.flags & 1) != 0;
}
inline bool zero_flag(const RmCall& call) {
    return (call.flags & 0x40) != 0;
}

// A DOS function (INT 21h) with AX and the other registers given.
inline RmCall dos21(uint16_t ax, uint32_t bx = 0, uint32_t cx = 0, uint32_t dx = 0) {
    RmCall c{};
    c.eax = ax;
    c.ebx = bx;
    c.ecx = cx;
    c.edx = dx;
    interrupt(0x21, c);
    return c;
}

inline uint32_t linear(const void* p) {
    return load_base + static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}
// What the program's pointers are for linear address A (any conventional memory, the
// BIOS data area and display memory included: offsets wrap at 4 GB).
template <class T = uint8_t> inline T* at_linear(uint32_t a) {
    return reinterpret_cast<T*>(static_cast<uintptr_t>(a - load_base));
}
inline uint16_t segment_of(const void* p) {
    return static_cast<uint16_t>(linear(p) >> 4);
}
inline uint16_t offset_of(const void* p) {
    return static_cast<uint16_t>(linear(p) & 15u);
}

inline void outb(uint16_t port, uint8_t value) {
    asm volatile("outb %0, %1" ::"a"(value), "Nd"(port));
}
inline void outw(uint16_t port, uint16_t value) {
    asm volatile("outw %0, %1" ::"a"(value), "Nd"(port));
}
inline uint8_t inb(uint16_t port) {
    uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

// Whether the screen is in the graphics mode (between open_display and close_display).
bool graphics_shown();

// The interrupts are off while the program runs in protected mode. The drawing code calls
// this now and then: when the interrupt controller holds a request (a clock tick, a key),
// a call back to real mode lets the BIOS serve it before the next one of its kind is lost.
void serve_waiting_interrupts();
// The same, at every 256th call: for the accesses of single display bytes.
inline void now_and_then_serve_interrupts() {
    static uint8_t count;
    if (++count == 0) serve_waiting_interrupts();
}

} // namespace dos

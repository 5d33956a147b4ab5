// Interrupt requests that came while the program ran in protected mode, served in real mode.
#include "platform/dos/realmode.h"

namespace dos {

void serve_waiting_interrupts() {
    outb(0x20, 0x0A); // OCW3: the master controller's requests next on port 20h
    const uint8_t requests = inb(0x20);
    if ((requests & ~inb(0x21)) == 0) return; // none, or only lines the BIOS keeps masked
    RmCall c{}; // the equipment list: a BIOS call that changes nothing
    interrupt(0x11, c);
}

} // namespace dos

// park as a DOS program: start.S calls this once the machine is set up for compiled code.
#include "platform/pcbios/program.h"

extern "C" int com_main() {
    return park_main();
}

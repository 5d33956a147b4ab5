// park on the host terminal.
#include "platform/pcbios/host.h"
#include "platform/pcbios/program.h"

int main() {
    const int status = park_main();
    hostpc::finish();
    return status;
}

// park on the host terminal.
#include "platform/pcbios/host.h"
#include "platform/pcbios/program.h"
#include "platform/stdout_status.h"

#include <cerrno>

int main() {
    const int status = park_main();
    hostpc::finish();
    return stdout_status(status, program_invocation_short_name);
}

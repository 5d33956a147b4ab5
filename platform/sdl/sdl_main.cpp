// takorin: the program on the desktop, in a window.
#include "platform/backend.h"
#include "platform/host_start.h"
#include "platform/program.h"
#include "platform/sdl/sdl.h"

int main(int argc, char** argv) {
    if (const int status = host_start(argc, argv); status >= 0) return status;
    sdl::start();
    backend::terminate(takorin_main());
}

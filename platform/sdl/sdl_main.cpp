// takorin: the program on the desktop, in a window.
#include "platform/backend.h"
#include "platform/host_start.h"
#include "platform/program.h"
#include "platform/sdl/sdl.h"

int main(int argc, char** argv) {
    if (const int status = host_start(argc, argv); status >= 0) return status;
    sdl::start();
    const int status = takorin_main();
    // Without a usable display the program says so and returns as from a normal end; for
    // the desktop that is a failure. Every run that had its window still has it here.
    backend::terminate(status == 0 && !sdl::display.window ? 1 : status);
}

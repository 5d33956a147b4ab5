// takorin: the program on the desktop, in a window.
#include "platform/backend.h"
#include "platform/program.h"
#include "platform/sdl/sdl.h"

int main() {
    sdl::start();
    backend::terminate(takorin_main());
}

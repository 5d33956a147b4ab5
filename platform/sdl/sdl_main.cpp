// takorin: the program on the desktop, in a window.
#include "platform/backend.h"
#include "platform/host_start.h"
#include "platform/program.h"
#include "platform/sdl/sdl.h"

#ifdef TAKORIN_CLASS_LINK
#include "tools/classlink/class_start.h"
#endif

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // --class URL: the practices go to a class of takorin-class too (the sender is the
    // host's; the program only writes its record).
    const char* class_arg = nullptr;
#ifdef TAKORIN_CLASS_LINK
    if (!class_link::take_class_argument(argc, argv, class_arg)) return 2;
#else
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--class") == 0) {
            std::fputs("takorin: this takorin was built without the class link "
                       "(cpp-httplib, nlohmann-json)\n",
                       stderr);
            return 2;
        }
#endif
    if (!sdl::take_strip_argument(argc, argv)) return 2;
    if (const int status = host_start(argc, argv); status >= 0) return status;
    sdl::read_strip_setting();
#ifdef TAKORIN_CLASS_LINK
    if (const int status = class_link::begin(class_arg); status >= 0) return status;
#endif
    (void)class_arg;
    sdl::start();
    const int status = takorin_main();
    // Without a usable display the program says so and returns as from a normal end; for
    // the desktop that is a failure. Every run that had its window still has it here.
    backend::terminate(status == 0 && !sdl::display.window ? 1 : status);
}

// What the page gives the machine besides screen and keys: the clock, the speaker, standard
// output, files and the end of the program.
#include "platform/backend.h"
#include "platform/web/web.h"

#include <cmath>

namespace backend {

int utc_offset_minutes() {
    return web_utc_offset_minutes();
}

int64_t now_ms() {
    return static_cast<int64_t>(std::floor(web_now_ms()));
}

// Sound and text come when the program's paced clock says, not when it ran ahead to them.
void speaker(unsigned hz) {
    web::catch_up();
    web_speaker(hz);
}

void bell() {
    web::catch_up();
    web_bell();
}

void write_stdout(const char* text, size_t length) {
    web::catch_up();
    web_stdout(text, static_cast<int>(length));
}

// The browser's file store has no read-only attribute.
bool file_readonly(const char*) {
    return false;
}

unsigned failing_allocation() {
    return 0;
}

// The page shows that the program has ended and starts a fresh one on a key; this run
// never goes on.
void terminate(int status) {
    web_speaker(0);
    web_end(status);
    for (;;) web_end(status);
}

} // namespace backend

// takorin: the program on a web page. The page has set up the current directory.
#include "platform/backend.h"
#include "platform/program.h"

int main() {
    backend::terminate(takorin_main());
}

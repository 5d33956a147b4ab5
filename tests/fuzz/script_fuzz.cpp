// The runner's key-script reader: any text is parsed or refused with a message naming a
// line, and every token it gives is one the machine can act on.
#include "platform/sim/script.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<sim::Token> tokens;
    std::string error;
    if (!sim::parse_script(text, tokens, error)) {
        if (error.find("line") == std::string::npos) std::abort();
        return 0;
    }
    for (const sim::Token& t : tokens) {
        if (t.kind == sim::Token::Wait && t.ms < 0) std::abort();
        if (t.kind == sim::Token::Shot && (t.name.empty() || t.name.find('/') != std::string::npos))
            std::abort();
    }
    return 0;
}

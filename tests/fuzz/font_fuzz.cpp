// The font loader and the glyph engine over a damaged font: a file of the wrong length is
// refused; any bytes of the right length load and every code of both faces draws.
#include "fuzz_support.h"

#include "platform/sim/sim.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/font_load.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/line.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using namespace takorin;

namespace {
std::vector<uint8_t> delivered;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enter_scratch();
    // The input is laid over the delivered font (from an offset its first two bytes give)
    // unless its first byte is 0, when it is the whole file.
    if (delivered.empty()) {
        std::ifstream in(TAKORIN_DATA "/takorin.fon", std::ios::binary);
        delivered.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (delivered.empty()) std::abort();
    }
    std::vector<uint8_t> file;
    if (size > 0 && data[0] == 0) {
        file.assign(data + 1, data + size);
    } else {
        file = delivered;
        const size_t at = size >= 3 ? (data[1] << 8 | data[2]) * 3 % file.size() : 0;
        for (size_t i = 3; i < size && at + i - 3 < file.size(); ++i) file[at + i - 3] = data[i];
    }
    fuzz::fresh_machine();
    fuzz::write("takorin.fon", file.data(), file.size());
    if (!fuzz::load_fonts()) return 0;
    // Every code in both faces, alone and after a base (marks compose over it).
    uint8_t text[3] = {0xA1, 0, 0};
    for (int c = 1; c < 256; ++c) {
        text[1] = static_cast<uint8_t>(c);
        rin_small(text, 20, 100, 14);
        Dis_char_XY(1, 1, static_cast<uint8_t>(c), 320, 240, 10);
    }
    return 0;
}

// The settings reader: any file gives a record whose every field is usable, and storing
// the lesson keeps the other six bytes as read.
#include "fuzz_support.h"

#include "takorin/settings/settings_file.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using namespace takorin;

namespace {

bool in(const uint16_t (&table)[8], uint8_t v) {
    for (uint16_t e : table)
        if (e == v) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enter_scratch();
    fuzz::fresh_machine();
    fuzz::write("takorin.set", data, size);
    SettingsRecord record;
    // Bytes of any length and content must be accepted, an empty file included, so a refusal
    // counts as a failure.
    if (!read_settings_record(record)) std::abort();
    if (!in(SettingsState::color, record.typed) || !in(SettingsState::color22, record.model) ||
        record.next_line > 15 || record.erase > 15 || record.lesson > 49)
        std::abort();
    // The input's length picks the lesson, which keeps it within 0 to 49: 57 bytes store lesson 7.
    // A null return means success.
    if (store_lesson(static_cast<int16_t>(size % 50)) != nullptr) std::abort();
    std::ifstream file("takorin.set", std::ios::binary);
    const std::vector<uint8_t> stored{std::istreambuf_iterator<char>(file),
                                      std::istreambuf_iterator<char>()};
    // The length is tested first, so that stored[6] and the loop below stay within the vector.
    if (stored.size() != 7 || stored[6] != size % 50) std::abort();
    uint8_t read[settings_record_size];
    settings_to_bytes(record, read);
    // The comparison is with the record as read, not with the raw input, which may be shorter than
    // six bytes or hold unusable values.
    for (int i = 0; i < 6; ++i)
        if (stored[i] != read[i]) std::abort();
    return 0;
}

// The settings record and the seven bytes of "takorin.set": each named field is its own
// byte, in file order, both ways.
#include "fixture.h"

#include "takorin/settings/settings_file.h"

#include <tuple>

using namespace takorin;

namespace {

auto fields(const SettingsRecord& r) {
    return std::tuple(r.layout, r.sound, r.typed, r.model, r.next_line, r.erase, r.lesson);
}

// Every field of a case has a value no other field has, so a field read from or stored
// into the wrong byte shows.
TEST_F(ScreenTest, SettingsRecordRoundTripsThroughSevenBytes) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        SettingsRecord record;
    };
    const Case cases[] = {
        {"delivered", {1, 1, 14, 15, 11, 8, 0}, {1, 1, 14, 15, 11, 8, 0}},
        {"every byte its own", {0, 2, 13, 9, 4, 5, 6}, {0, 2, 13, 9, 4, 5, 6}},
        {"ranges' far ends", {255, 200, 7, 12, 15, 0, 49}, {255, 200, 7, 12, 15, 0, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int read[settings_record_size];
        for (int i = 0; i < settings_record_size; ++i) read[i] = c.bytes[i];
        EXPECT_EQ(fields(settings_from_bytes(read)), fields(c.record));
        uint8_t stored[settings_record_size];
        settings_to_bytes(c.record, stored);
        EXPECT_EQ(std::vector<uint8_t>(stored, stored + settings_record_size), c.bytes);

        // Through the file: read whole, stored again unchanged with its own lesson.
        write_settings(c.bytes);
        SettingsRecord record{};
        ASSERT_TRUE(read_settings_record(record));
        EXPECT_EQ(fields(record), fields(c.record));
        ASSERT_EQ(store_lesson(record.lesson), nullptr);
        EXPECT_EQ(settings_bytes(), c.bytes);
    }
}

} // namespace

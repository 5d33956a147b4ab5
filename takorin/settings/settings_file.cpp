#include "takorin/settings/settings_file.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "takorin/practice/signs.h"
#include "takorin/screen/failure.h"
#include "takorin/thai/font_load.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

SettingsState settings;

namespace {

constexpr char set_name[] = "takorin.set";
constexpr char tmp_name[] = "takorin.tmp"; // the new record, until it replaces the old
constexpr int record_size = 7;

bool in_table(const uint16_t (&table)[8], int value) {
    for (uint16_t entry : table)
        if (entry == value) return true;
    return false;
}

int16_t table_index(const uint16_t (&table)[8], int value) {
    for (int16_t i = 0; i < 8; ++i)
        if (table[i] == value) return i;
    return 0;
}

constexpr char set_missing[] = "File  takorin.set not found.";
constexpr char cannot_write[] = "File  takorin.sss not found.";

// The record goes to a temporary file first and only a complete one replaces the old
// file, so a failure half-way leaves the previous settings as they were.
void store_record(const uint8_t record[record_size]) {
    if (dos_replace(set_name, tmp_name, record, record_size) != 0)
        fail_and_exit(cannot_write, dos_cause());
}

} // namespace

bool read_settings_record(uint8_t record[7]) {
    DOSFILE* f = dos_fopen(set_name, "rb");
    if (!f) return false;
    int raw[record_size];
    for (int& byte : raw) byte = dos_fgetc(f);
    dos_fclose(f);

    auto field = [&](int i, bool valid, uint8_t fallback) {
        record[i] = raw[i] >= 0 && valid ? static_cast<uint8_t>(raw[i]) : fallback;
    };
    field(0, true, SettingsDefaults::layout);
    field(1, true, SettingsDefaults::sound);
    field(2, in_table(SettingsState::color, raw[2]), SettingsDefaults::typed);
    field(3, in_table(SettingsState::color22, raw[3]), SettingsDefaults::model);
    field(4, raw[4] <= 15, SettingsDefaults::next_line);
    field(5, raw[5] <= 15, SettingsDefaults::erase);
    field(6, raw[6] <= 49, SettingsDefaults::lesson);
    return true;
}

int16_t Read_setting() {
    uint8_t record[record_size];
    if (!read_settings_record(record)) {
        outtextxy(30, 200, "Can't find   takorin.set ");
        loader_cause(dos_cause());
        outtextxy(30, 270, press_key_to_exit);
        exitprog();
    }
    layout.Kasammane = record[0];
    lines.foreground = record[2];
    lines.foreground1 = record[3];
    lines.foreground2 = record[4];
    lines.background = record[5];
    setsound(record[1]);
    return record[6];
}

void open_file() {
    uint8_t record[record_size];
    if (!read_settings_record(record)) fail_and_exit(set_missing, dos_cause());
    settings.kasam1 = record[0];
    settings.soundon = record[1];
    settings.col1 = record[2];
    settings.col2 = record[3];
    settings.col3 = record[4];
    settings.back = record[5];
    settings.color1 = table_index(SettingsState::color, settings.col1);
    settings.color2 = table_index(SettingsState::color22, settings.col2);
}

void write_file(int16_t fileno) {
    setsound(settings.soundon);
    auto index = [](int16_t i) { return i >= 0 && i < 8 ? i : 0; };
    const uint8_t record[record_size] = {
        static_cast<uint8_t>(settings.kasam1),
        static_cast<uint8_t>(settings.soundon),
        static_cast<uint8_t>(SettingsState::color[index(settings.color1)]),
        static_cast<uint8_t>(SettingsState::color22[index(settings.color2)]),
        static_cast<uint8_t>(settings.col3),
        static_cast<uint8_t>(settings.back),
        static_cast<uint8_t>(fileno),
    };
    store_record(record);
}

void write_fileb(int16_t fileno) {
    const char* message = store_lesson(fileno);
    if (message) fail_and_exit(message, dos_cause());
}

const char* store_lesson(int16_t fileno) {
    // Read and replaced under the folder lock: a save of another copy in between would be
    // lost.
    dos_lock_folder();
    uint8_t record[record_size];
    const char* message = nullptr;
    if (!read_settings_record(record)) {
        message = set_missing;
    } else {
        record[6] = static_cast<uint8_t>(fileno);
        if (dos_replace(set_name, tmp_name, record, record_size) != 0) message = cannot_write;
    }
    dos_unlock_folder();
    return message;
}

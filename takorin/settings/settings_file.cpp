#include "takorin/settings/settings_file.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "takorin/screen/effects.h"
#include "takorin/screen/failure.h"
#include "takorin/thai/font_load.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <cstdio>

namespace takorin {

SettingsState settings;

namespace {

constexpr char set_name[] = "takorin.set";
constexpr char tmp_name[] = "takorin.tmp"; // the new record, until it replaces the old

bool in_table(const uint16_t (&table)[8], int value) {
    for (uint16_t entry : table)
        if (entry == value) return true;
    return false;
}

// Gives 0 when the value is not in the table. The default typed colour 14 is at position 2 of
// color.
int16_t table_index(const uint16_t (&table)[8], int value) {
    for (int16_t i = 0; i < 8; ++i)
        if (table[i] == value) return i;
    return 0;
}

constexpr char set_missing[] = "File  takorin.set not found.";
constexpr char cannot_write[] = "File  takorin.sss not found.";

// The folder lock for a read, change and replace of the file; when another copy kept it
// too long (stopped half-way through its save), the save goes on without it and the
// learner is told once it is done.
struct FolderLock {
    char cause[128] = {}; // why it is not held, or empty
    FolderLock() {
        if (dos_lock_folder() != 0) std::snprintf(cause, sizeof cause, "%s", dos_cause());
    }
    ~FolderLock() { dos_unlock_folder(); }
    void tell() const {
        if (cause[0]) passing_notice("Saved, not waiting for the other copy", cause);
    }
};

// The record goes to a temporary file first and only a complete one replaces the old
// file, so a failure half-way leaves the previous settings as they were.
bool write_settings_record(const SettingsRecord& record) {
    uint8_t bytes[settings_record_size];
    settings_to_bytes(record, bytes);
    return dos_replace(set_name, tmp_name, bytes, settings_record_size) == 0;
}

} // namespace

SettingsRecord settings_from_bytes(const int (&bytes)[settings_record_size]) {
    // A missing byte arrives as -1, which would pass a test such as <= 15, so the sign is checked
    // for every field. A lesson byte of 50 becomes 0; layout and sound accept any byte that is
    // present.
    auto field = [](int byte, bool valid, uint8_t fallback) {
        return byte >= 0 && valid ? static_cast<uint8_t>(byte) : fallback;
    };
    const SettingsRecord& d = settings_defaults;
    return {
        field(bytes[0], true, d.layout),
        field(bytes[1], true, d.sound),
        field(bytes[2], in_table(SettingsState::color, bytes[2]), d.typed),
        field(bytes[3], in_table(SettingsState::color22, bytes[3]), d.model),
        field(bytes[4], bytes[4] <= 15, d.next_line),
        field(bytes[5], bytes[5] <= 15, d.erase),
        field(bytes[6], bytes[6] <= 49, d.lesson),
    };
}

void settings_to_bytes(const SettingsRecord& r, uint8_t (&bytes)[settings_record_size]) {
    // This order must match the indices used in settings_from_bytes.
    const uint8_t in_order[settings_record_size] = {r.layout,    r.sound, r.typed, r.model,
                                                    r.next_line, r.erase, r.lesson};
    for (int i = 0; i < settings_record_size; ++i) bytes[i] = in_order[i];
}

bool read_settings_record(SettingsRecord& record) {
    DOSFILE* f = dos_fopen(set_name, "rb");
    if (!f) return false;
    // Held as int so that the -1 for a missing byte stays distinct from a stored 255. With a file
    // of three bytes the last four fields take their defaults.
    int bytes[settings_record_size];
    for (int& byte : bytes) byte = dos_fgetc(f);
    dos_fclose(f);
    record = settings_from_bytes(bytes);
    return true;
}

int16_t Read_setting() {
    SettingsRecord record;
    // The record has no values after a failed read, so the lines below this branch rely on
    // exitprog not returning.
    if (!read_settings_record(record)) {
        outtextxy(30, 200, "Can't find   takorin.set ");
        loader_cause(dos_cause());
        outtextxy(30, 270, press_key_to_exit);
        exitprog();
    }
    layout.Kasammane = record.layout;
    lines.foreground = record.typed;
    lines.foreground1 = record.model;
    lines.foreground2 = record.next_line;
    lines.background = record.erase;
    setsound(record.sound);
    return record.lesson;
}

void open_file() {
    SettingsRecord record;
    if (!read_settings_record(record)) fail_and_exit(set_missing, dos_cause());
    settings = {.kasam1 = record.layout,
                .soundon = record.sound,
                .col1 = record.typed,
                .col2 = record.model,
                .col3 = record.next_line,
                .back = record.erase,
                .color1 = table_index(SettingsState::color, record.typed),
                .color2 = table_index(SettingsState::color22, record.model),
                .opened = record};
}

void write_file(int16_t fileno) {
    setsound(settings.soundon);
    auto index = [](int16_t i) { return i >= 0 && i < 8 ? i : 0; };
    const SettingsRecord& was = settings.opened;
    const auto typed = static_cast<uint8_t>(SettingsState::color[index(settings.color1)]);
    const auto model = static_cast<uint8_t>(SettingsState::color22[index(settings.color2)]);
    bool stored = false;
    FolderLock lock;
    {
        // What another copy saved since the screen opened stays; a file gone meanwhile is
        // written again from what the screen read.
        SettingsRecord record;
        if (!read_settings_record(record)) record = was;
        if ((settings.kasam1 != 0) != (was.layout != 0))
            record.layout = static_cast<uint8_t>(settings.kasam1);
        if ((settings.soundon != 0) != (was.sound != 0))
            record.sound = static_cast<uint8_t>(settings.soundon);
        if (typed != was.typed) record.typed = typed;
        if (model != was.model) record.model = model;
        record.lesson = static_cast<uint8_t>(fileno);
        stored = write_settings_record(record);
    }
    if (!stored) fail_and_exit(cannot_write, dos_cause());
    lock.tell();
}

void write_fileb(int16_t fileno) {
    const char* message = store_lesson(fileno);
    if (message) fail_and_exit(message, dos_cause());
}

const char* store_lesson(int16_t fileno) {
    // Read and replaced under the folder lock: a save of another copy in between would be
    // lost.
    const char* message = nullptr;
    {
        FolderLock lock;
        SettingsRecord record;
        if (!read_settings_record(record)) {
            message = set_missing;
        } else {
            record.lesson = static_cast<uint8_t>(fileno);
            if (!write_settings_record(record)) message = cannot_write;
        }
        if (!message) lock.tell();
    }
    return message;
}

} // namespace takorin

// The settings file "takorin.set": layout, sound, four colours and the current lesson in
// seven bytes; read at start-up, rewritten by the settings screen and at exit.
#pragma once
#include <cstdint>

namespace takorin {

// The file: seven bytes in this order, no header.
struct SettingsRecord {
    uint8_t layout;    // 0 Pattachote, any other value Kedmanee
    uint8_t sound;     // 0 sounds off, any other value on
    uint8_t typed;     // colour of the typed letters and the cursor, one of color
    uint8_t model;     // colour of the model line, one of color22
    uint8_t next_line; // colour of the following line, 0-15
    uint8_t erase;     // colour that erases the cursor, 0-15
    uint8_t lesson;    // the current lesson, 0-49
};
constexpr int settings_record_size = 7;

struct SettingsState {
    // Colours offered for the practice letters and for the model line.
    static constexpr uint16_t color[8] = {13, 12, 14, 10, 11, 9, 7, 15};
    static constexpr uint16_t color22[8] = {15, 7, 9, 11, 10, 14, 12, 13};

    // Working copies of the settings screen, by the file's bytes they hold.
    int16_t kasam1 = 0, soundon = 0; // bytes 0 and 1: the layout and the sound
    int16_t col1 = 0, col2 = 0;      // bytes 2 and 3: the typed letters' and the model's colours
    int16_t col3 = 0, back = 0;      // bytes 4 and 5, which the screen passes through
    int16_t color1 = 0, color2 = 0;  // the positions of col1 in color and of col2 in color22
    // The file as open_file read it: a save writes only what the screen changed from it,
    // and keeps what another copy saved meanwhile.
    SettingsRecord opened = {};
};
extern SettingsState settings;

// What a field of the file takes when it is missing or out of its range.
constexpr SettingsRecord settings_defaults = {
    1,  // Kedmanee
    1,  // sounds on
    14, // YELLOW, from color
    15, // WHITE, from color22
    11, // LIGHTCYAN
    8,  // DARKGRAY, the practice area
    0,
};

// The record from the file's bytes (-1 for a byte past the end of a short file), each
// field repaired to its default when missing or out of range.
SettingsRecord settings_from_bytes(const int (&bytes)[settings_record_size]);
void settings_to_bytes(const SettingsRecord& record, uint8_t (&bytes)[settings_record_size]);

// The file as read and repaired. False when it cannot be read (dos_cause tells why).
bool read_settings_record(SettingsRecord& record);

// Applies the file to the layout, colours and sound; returns the stored lesson index.
int16_t Read_setting();
// Loads bytes 0-5 into the settings screen's working copies.
void open_file();
// Stores lesson fileno and what the learner changed on the screen (the working copies that
// differ from the file as it was opened), read, changed and replaced under the folder lock;
// the rest stays as the file has it now.
void write_file(int16_t fileno);
// Stores lesson fileno, keeping bytes 0-5 as they are on disk.
void write_fileb(int16_t fileno);
// write_fileb without its end: null when stored, else the message to show (dos_cause
// tells why).
const char* store_lesson(int16_t fileno);

} // namespace takorin

// The settings file "takorin.set": layout, sound, four colours and the current lesson in
// seven bytes; read at start-up, rewritten by the settings screen and at exit.
#pragma once
#include <cstdint>

struct SettingsState {
    // Colours offered for the practice letters and for the model line.
    static constexpr uint16_t color[8] = {13, 12, 14, 10, 11, 9, 7, 15};
    static constexpr uint16_t color22[8] = {15, 7, 9, 11, 10, 14, 12, 13};

    // Working copies of the settings screen: bytes 0-5 of the file, and the positions of
    // col1 in color and of col2 in color22.
    int16_t kasam1 = 0;
    int16_t soundon = 0;
    int16_t col1 = 0;
    int16_t col2 = 0;
    int16_t col3 = 0;
    int16_t back = 0;
    int16_t color1 = 0;
    int16_t color2 = 0;
};
extern SettingsState settings;

// What a field of the file takes when it is missing or out of its range.
struct SettingsDefaults {
    static constexpr uint8_t layout = 1;     // Kedmanee
    static constexpr uint8_t sound = 1;      // on
    static constexpr uint8_t typed = 14;     // YELLOW, from color
    static constexpr uint8_t model = 15;     // WHITE, from color22
    static constexpr uint8_t next_line = 11; // LIGHTCYAN
    static constexpr uint8_t erase = 8;      // DARKGRAY, the practice area
    static constexpr uint8_t lesson = 0;
};

// The seven bytes of the file as read, each field repaired to its default when the file
// is short or the value is out of range. False when the file cannot be read (dos_cause tells why).
bool read_settings_record(uint8_t record[7]);

// Applies the file to the layout, colours and sound; returns the stored lesson index.
int16_t Read_setting();
// Loads bytes 0-5 into the settings screen's working copies.
void open_file();
// Stores the working copies and lesson fileno.
void write_file(int16_t fileno);
// Stores lesson fileno, keeping bytes 0-5 as they are on disk.
void write_fileb(int16_t fileno);
// write_fileb without its end: null when stored, else the message to show (dos_cause
// tells why).
const char* store_lesson(int16_t fileno);

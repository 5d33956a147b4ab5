// Writes the font tables of the graphics library as C++ source: the 8 x 8 bitmap font from
// a PSF console font, and two stroked fonts from Hershey fonts in JHF format.
//
//   takorin-bgifont OUTPUT.cpp CONSOLE.psf.gz TRIPLEX.jhf SMALL.jhf
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int FIRST_CODE = 0x20;
constexpr int LAST_CODE = 0x7E;

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "takorin-bgifont: " << message << "\n";
    std::exit(1);
}

std::vector<uint8_t> read_gzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) fail("cannot open " + path);
    std::vector<uint8_t> data;
    uint8_t buffer[4096];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0)
        data.insert(data.end(), buffer, buffer + n);
    gzclose(file);
    if (n < 0) fail("cannot read " + path);
    return data;
}

// The glyph of each code 0x20..0x7E, found through the font's Unicode table (console fonts
// are not laid out in ASCII order); PSF versions 1 and 2.
std::vector<std::vector<uint8_t>> read_psf(const std::string& path) {
    const std::vector<uint8_t> d = read_gzip(path);
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | d[at + 3] << 24);
    };
    size_t header, count, height, glyph_bytes;
    bool unicode, utf8;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        header = 4;
        count = (d[2] & 1) ? 512 : 256;
        height = d[3];
        glyph_bytes = height;
        unicode = (d[2] & 2) != 0;
        utf8 = false;
    } else if (d.size() >= 32 && u32(0) == 0x864AB572u) {
        header = u32(8);
        unicode = (u32(12) & 1) != 0;
        count = u32(16);
        glyph_bytes = u32(20);
        height = u32(24);
        if (u32(28) != 8) fail(path + ": glyphs are not 8 pixels wide");
        utf8 = true;
    } else {
        fail(path + ": not a PSF font");
    }
    if (height != 8) fail(path + ": glyphs are not 8 pixels high");
    if (!unicode) fail(path + ": no Unicode table");
    const size_t table = header + count * glyph_bytes;
    if (d.size() < table) fail(path + ": truncated");

    std::vector<int> glyph_of(128, -1);
    size_t at = table;
    for (size_t g = 0; g < count && at < d.size(); ++g) {
        bool first_of_sequence = true;
        while (at < d.size()) {
            uint32_t cp;
            if (utf8) {
                const uint8_t b = d[at];
                if (b == 0xFF) {
                    ++at;
                    break;
                }
                if (b == 0xFE) {
                    first_of_sequence = false;
                    ++at;
                    continue;
                }
                int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
                cp = extra ? (b & (0x3Fu >> extra)) : b;
                ++at;
                for (; extra > 0 && at < d.size(); --extra) cp = cp << 6 | (d[at++] & 0x3Fu);
            } else {
                if (at + 1 >= d.size()) {
                    at = d.size();
                    break;
                }
                cp = static_cast<uint32_t>(d[at] | d[at + 1] << 8);
                at += 2;
                if (cp == 0xFFFF) break;
                if (cp == 0xFFFE) {
                    first_of_sequence = false;
                    continue;
                }
            }
            if (first_of_sequence && cp < 128 && glyph_of[cp] < 0)
                glyph_of[cp] = static_cast<int>(g);
        }
    }
    std::vector<std::vector<uint8_t>> out(256, std::vector<uint8_t>(8, 0));
    for (int c = FIRST_CODE; c <= LAST_CODE; ++c) {
        if (glyph_of[c] < 0) fail(path + ": no glyph for code " + std::to_string(c));
        const size_t g = header + static_cast<size_t>(glyph_of[c]) * glyph_bytes;
        for (size_t row = 0; row < 8; ++row) out[c][row] = d[g + row];
    }
    return out;
}

struct Point {
    int x, y;
    bool move;
};
struct Glyph {
    int advance;
    std::vector<Point> points;
};

// A JHF file holds one glyph per record: a 5-digit number, a 3-digit count of coordinate
// pairs (the first pair being the left and right bounds), then the pairs as letters offset
// from 'R'; " R" lifts the pen. Records may be broken over several lines.
std::vector<Glyph> read_jhf(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail("cannot open " + path);
    std::string text, line;
    std::vector<Glyph> glyphs;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line;
        // A record is complete once it holds all its pairs.
        while (text.size() >= 8) {
            const int pairs = std::stoi(text.substr(5, 3));
            const size_t length = 8 + 2 * static_cast<size_t>(pairs);
            if (text.size() < length) break;
            Glyph g;
            int left = text[8] - 'R', right = text[9] - 'R';
            // Some records' bounds do not hold their ink (the triplex "J" has none at all):
            // widen them to the ink and a margin of 2 units.
            int ink_left = 127, ink_right = -128;
            for (int i = 1; i < pairs; ++i) {
                const char a = text[8 + 2 * static_cast<size_t>(i)];
                if (a == ' ') continue;
                ink_left = std::min(ink_left, a - 'R');
                ink_right = std::max(ink_right, a - 'R');
            }
            if (ink_left < left || ink_right > right || right <= left) {
                left = std::min(left, ink_left - 2);
                right = std::max(right, ink_right + 2);
            }
            g.advance = right - left;
            bool move = true;
            for (int i = 1; i < pairs; ++i) {
                const char a = text[8 + 2 * static_cast<size_t>(i)];
                const char b = text[9 + 2 * static_cast<size_t>(i)];
                if (a == ' ' && b == 'R') {
                    move = true;
                    continue;
                }
                g.points.push_back({a - 'R' - left, b - 'R', move});
                move = false;
            }
            glyphs.push_back(g);
            text.erase(0, length);
        }
    }
    if (glyphs.size() < LAST_CODE - FIRST_CODE + 1)
        fail(path + ": fewer glyphs than printable ASCII codes");
    glyphs.resize(LAST_CODE - FIRST_CODE + 1);
    return glyphs;
}

void write_stroke_font(std::ostream& out, const std::string& name,
                       const std::vector<Glyph>& glyphs) {
    int top = 0, bottom = 0;
    for (const Glyph& g : glyphs)
        for (const Point& p : g.points) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    // The capitals stand on the baseline: the lowest ink of "H".
    int baseline = 0;
    for (const Point& p : glyphs['H' - FIRST_CODE].points) baseline = std::max(baseline, p.y);

    out << "static const StrokePoint " << name << "_points[] = {\n";
    for (const Glyph& g : glyphs)
        for (const Point& p : g.points)
            out << "    {" << p.x << ", " << p.y << ", " << (p.move ? "true" : "false") << "},\n";
    out << "};\n\nstatic const StrokeGlyph " << name << "_glyphs[] = {\n";
    size_t first = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        out << "    {" << glyphs[i].advance << ", " << first << ", " << glyphs[i].points.size()
            << "}, // code " << FIRST_CODE + static_cast<int>(i) << "\n";
        first += glyphs[i].points.size();
    }
    out << "};\n\nconst StrokeFont " << name << "_font = {" << top << ", " << baseline << ", "
        << bottom << ", " << name << "_glyphs, " << name << "_points};\n\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) fail("usage: takorin-bgifont OUTPUT.cpp CONSOLE.psf.gz TRIPLEX.jhf SMALL.jhf");
    const auto bitmap = read_psf(argv[2]);
    const auto triplex = read_jhf(argv[3]);
    const auto small = read_jhf(argv[4]);

    std::ostringstream out;
    out << "// Generated by takorin-bgifont from " << argv[2] << ", " << argv[3] << " and "
        << argv[4] << ". Do not edit.\n"
        << "#include \"platform/graphics/fonts.h\"\n\nnamespace gfx {\n\n"
        << "const uint8_t default_font[256][8] = {\n";
    for (int c = 0; c < 256; ++c) {
        out << "    {";
        for (int row = 0; row < 8; ++row) out << (row ? ", " : "") << int{bitmap[c][row]};
        out << "},\n";
    }
    out << "};\n\n";
    write_stroke_font(out, "triplex", triplex);
    write_stroke_font(out, "small", small);
    out << "} // namespace gfx\n";

    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file) fail(std::string("cannot write ") + argv[1]);
    return 0;
}

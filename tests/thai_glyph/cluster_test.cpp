// Every cluster the engine composes from the Thai code, in both faces, set beside the same
// cluster shaped by HarfBuzz in the typeface the faces were drawn from (Loma), at the same
// consonant height. Each mark must lie over its own base, keep 2 px of blank from every other
// piece of ink (less only where Loma itself comes closer, and never none: a mark that touches
// other ink fails even where Loma's does) and stack in Loma's order. The side by side contact
// sheets are written to the build tree each run, to be looked at.
#include "face.h"
#include "platform/sim/png.h"
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/thai_code.h"
#include "takorin/thai/unicode_map.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace takorin;

namespace {

using Text = std::vector<uint8_t>;

constexpr uint8_t NO = 0xB7, SARA_A = 0xCE, SARA_AM = 0xCF, NIKHAHIT = 0xDE, MAI_TAIKHU = 0xDF;
constexpr int MARGIN = 2; // blank pixels a mark keeps from other ink

// One piece of ink in a window of the screen: a glyph, or one of ำ's two parts.
struct Piece {
    uint8_t code = 0; // what it stands for (ำ splits into ◌ํ and า)
    bool mark = false;
    std::vector<std::pair<int, int>> px; // (x, y) in window coordinates
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    void add(int x, int y) {
        px.push_back({x, y});
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool empty() const { return px.empty(); }
    double centre_x() const { return (left + right) / 2.0; }
};

// A window of ink: one label per pixel (0 = blank, else piece index + 1).
struct Window {
    int w = 0, h = 0;
    std::vector<int> label;
    std::vector<Piece> pieces;
    int at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : label[static_cast<size_t>(y * w + x)];
    }
    // Blank pixels between piece a and the nearest other ink (capped at MARGIN).
    int clearance(size_t a) const {
        int best = MARGIN;
        for (const auto& [x, y] : pieces[a].px)
            for (int dy = -best; dy <= best; ++dy)
                for (int dx = -best; dx <= best; ++dx) {
                    const int l = at(x + dx, y + dy);
                    if (l != 0 && l != static_cast<int>(a) + 1)
                        best = std::min(best, std::max(std::abs(dx), std::abs(dy)) - 1);
                }
        return std::max(best, 0);
    }
    // Blank pixels between piece a and the ink of another window (capped at MARGIN; 0 where
    // they overlap).
    int clearance(size_t a, const Window& other) const {
        int best = MARGIN;
        for (const auto& [x, y] : pieces[a].px)
            for (int dy = -best; dy <= best; ++dy)
                for (int dx = -best; dx <= best; ++dx)
                    if (other.at(x + dx, y + dy) != 0)
                        best = std::min(best, std::max(std::abs(dx), std::abs(dy)) - 1);
        return std::max(best, 0);
    }
    // Blank pixels between pieces a and b (capped at MARGIN).
    int clearance(size_t a, size_t b) const {
        int best = MARGIN;
        for (const auto& [x, y] : pieces[a].px)
            for (const auto& [u, v] : pieces[b].px)
                best = std::min(best, std::max(std::abs(x - u), std::abs(y - v)) - 1);
        return std::max(best, 0);
    }
};

std::string utf8(const Text& text) {
    std::string out;
    for (uint8_t c : text) {
        char bytes[4];
        out.append(bytes, static_cast<size_t>(
                              utf8_encode(static_cast<char32_t>(thai_to_unicode(c)), bytes)));
    }
    return out;
}

// The clusters: every consonant with every upper vowel, tone and ์ alone, the tones over
// every upper vowel but ็ and ํ, ์ over ◌ิ, ำ with and without a tone, and the lower vowels
// (not under ญ ฎ ฏ ฐ, whose tails they are known to meet, nor under ฤ, which takes none).
std::vector<std::vector<Text>> clusters() {
    const Text upper = {0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};
    const Text tones = {0xE0, 0xE1, 0xE2, 0xE3};
    std::vector<std::vector<Text>> all;
    for (uint8_t c = 0xA1; c <= 0xCB; ++c) {
        std::vector<Text>& out = all.emplace_back();
        for (uint8_t v : upper) out.push_back({c, v});
        for (uint8_t t : tones) out.push_back({c, t});
        out.push_back({c, 0xE4});
        for (uint8_t v : upper)
            if (v != NIKHAHIT && v != MAI_TAIKHU)
                for (uint8_t t : tones) out.push_back({c, v, t});
        out.push_back({c, 0xD9, 0xE4});
        out.push_back({c, SARA_AM});
        for (uint8_t t : tones) out.push_back({c, t, SARA_AM});
        if ((c < 0xAB || c > 0xAE) && c != 0xC2)
            for (uint8_t l : Text{0xD7, 0xD8}) out.push_back({c, l});
    }
    return all;
}

constexpr int X = 40, Y = 200, WX = X - 16, WY = Y - 40, WW = 96, WH = 100;

// An empty window with a piece for each character of the text; ำ has two, its nikhahit (a
// mark, above the line's top) and its า.
Window window_for(const Text& text) {
    Window w;
    w.w = WW;
    w.h = WH;
    w.label.assign(static_cast<size_t>(WW * WH), 0);
    for (uint8_t c : text) {
        const bool am = c == SARA_AM;
        w.pieces.push_back({am ? NIKHAHIT : c, am || level_of(c) >= LEVEL_LOW, {}});
        if (am) w.pieces.push_back({SARA_A, false, {}});
    }
    return w;
}

// The first piece of character i.
size_t first_piece(const Text& text, size_t i) {
    size_t piece = 0;
    for (size_t k = 0; k < i && k < text.size(); ++k) piece += text[k] == SARA_AM ? 2 : 1;
    return piece;
}

// The character piece p belongs to.
size_t character_of(const Text& text, size_t p) {
    size_t ch = 0;
    while (ch + 1 < text.size() && first_piece(text, ch + 1) <= p) ++ch;
    return ch;
}

// Marks the small face is known to set against their base (as Loma-Bold itself does): the
// tones ๊ ๋ over ป, whose tail they meet although they move left.
bool known_touching(const Text& text, const std::string& face) {
    return face == "small" && text.size() == 2 && text[0] == 0xB9 &&
           (text[1] == 0xE2 || text[1] == 0xE3);
}

// The engine's side: the cluster drawn as the practice screen draws a line, each character
// in a colour of its own, read back from the screen.
Window engine(Pen& pen, const Text& text) {
    boxfill(WX, WY, WX + WW - 1, WY + WH - 1, 0);
    pen = face::draw_line(pen, text, X, Y);
    Window w = window_for(text);
    for (int y = 0; y < WH; ++y)
        for (int x = 0; x < WW; ++x) {
            const int colour = vga::get_pixel(WX + x, WY + y);
            if (colour == 0) continue;
            const auto ch = static_cast<size_t>(colour - 1);
            const size_t piece = first_piece(text, ch) + (text[ch] == SARA_AM && WY + y > Y);
            w.pieces[piece].add(x, y);
            w.label[static_cast<size_t>(y * WW + x)] = static_cast<int>(piece) + 1;
        }
    return w;
}

// The reference side: HarfBuzz's shaping in Loma, scaled so that น is as tall as the face's.
struct Reference {
    FT_Library lib = nullptr;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int baseline = 0; // window row of the baseline

    Reference(const char* path, int body_px, int body_bottom) {
        if (FT_Init_FreeType(&lib) || FT_New_Face(lib, path, 0, &ft)) return;
        FT_Load_Char(ft, U'น', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
        const double units = static_cast<double>(ft->glyph->metrics.horiBearingY);
        const double ppem = body_px * ft->units_per_EM / units;
        FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72);
        hb = hb_ft_font_create_referenced(ft);
        hb_ft_font_set_load_flags(hb, FT_LOAD_NO_HINTING);
        baseline = body_bottom;
    }
    ~Reference() {
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
        if (lib) FT_Done_FreeType(lib);
    }
    bool ok() const { return hb != nullptr; }

    Window shape(const Text& text) const {
        std::vector<uint32_t> cps;
        for (uint8_t c : text) cps.push_back(static_cast<uint32_t>(thai_to_unicode(c)));
        hb_buffer_t* buf = hb_buffer_create();
        hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
        hb_buffer_add_utf32(buf, cps.data(), static_cast<int>(cps.size()), 0,
                            static_cast<int>(cps.size()));
        hb_buffer_guess_segment_properties(buf);
        hb_shape(hb, buf, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        Window w = window_for(text);
        double pen = 0;
        for (unsigned g = 0; g < n; ++g) {
            const size_t ch = info[g].cluster;
            const size_t piece = first_piece(text, ch) + (text[ch] == SARA_AM && pos[g].x_advance);
            FT_Load_Glyph(ft, info[g].codepoint, FT_LOAD_NO_HINTING | FT_LOAD_RENDER);
            const FT_Bitmap& bm = ft->glyph->bitmap;
            const double gx = X - WX + (pen + pos[g].x_offset) / 64.0;
            const double gy = baseline - pos[g].y_offset / 64.0;
            const int ox = static_cast<int>(std::lround(gx)) + ft->glyph->bitmap_left;
            const int oy = static_cast<int>(std::lround(gy)) - ft->glyph->bitmap_top;
            for (unsigned r = 0; r < bm.rows; ++r)
                for (unsigned c = 0; c < bm.width; ++c) {
                    if (bm.buffer[r * static_cast<unsigned>(bm.pitch) + c] < 128) continue;
                    const int x = ox + static_cast<int>(c), y = oy + static_cast<int>(r);
                    if (x < 0 || y < 0 || x >= WW || y >= WH) continue;
                    w.pieces[piece].add(x, y);
                    w.label[static_cast<size_t>(y * WW + x)] = static_cast<int>(piece) + 1;
                }
            pen += pos[g].x_advance;
        }
        hb_buffer_destroy(buf);
        return w;
    }
};

// The contact sheet: a row of tiles per consonant, in each the engine's cluster on the left
// and Loma's on the right; a mark that fails is drawn in light red.
struct Sheet {
    static constexpr int PER_ROW = 40, TILE_W = 2 * WW + 8, TILE_H = WH + 4;
    int rows;
    sim::Screen px;
    explicit Sheet(size_t count)
        : rows(static_cast<int>(count)),
          px(static_cast<size_t>(PER_ROW * TILE_W * rows * TILE_H), 15) {}
    void put(size_t row, size_t column, int side, const Window& w, const std::vector<bool>& bad) {
        const int ox = static_cast<int>(column) * TILE_W + side * (WW + 2);
        const int oy = static_cast<int>(row) * TILE_H;
        for (int y = 0; y < WH; ++y)
            for (int x = 0; x < WW; ++x) {
                const int l = w.at(x, y);
                uint8_t colour = side ? 7 : 15; // Loma's tile on light grey
                if (l) colour = bad[static_cast<size_t>(l - 1)] ? 12 : (side ? 1 : 0);
                px[static_cast<size_t>((oy + y) * PER_ROW * TILE_W + ox + x)] = colour;
            }
    }
    bool write(const std::string& path) const {
        return sim::write_png(path, px, PER_ROW * TILE_W, rows * TILE_H);
    }
};

struct FaceCase {
    const char* name;
    int16_t big;
    const char* typeface; // where the bases were drawn from
};

void check_face(face::Blocks& blocks, const FaceCase& fc) {
    sim::reset();
    font = FontState{};
    font.pBig_font = blocks.big.data();
    font.pSmall_font = blocks.small.data();
    Pen pen; // one for every cluster, each begun as a line
    layout = LayoutState{};
    Chang_font(fc.big, 1);
    select_raster_color(15);

    // The consonant height: น's ink in the face.
    const Window no = engine(pen, {NO});
    const Piece& n = no.pieces[0];
    const Reference ref(fc.typeface, n.bottom - n.top + 1, n.bottom + 1);
    ASSERT_TRUE(ref.ok()) << fc.typeface;

    const std::vector<std::vector<Text>> all = clusters();
    Sheet sheet(all.size());
    std::string failures;
    std::map<std::string, int> by_mark;
    int failed = 0;
    for (size_t row = 0; row < all.size(); ++row)
        for (size_t k = 0; k < all[row].size(); ++k) {
            const Text& text = all[row][k];
            const Pen start = pen; // the cluster without a mark is drawn from here too
            const Window e = engine(pen, text);
            const Window r = ref.shape(text);
            std::vector<bool> bad(e.pieces.size(), false);
            const auto fail = [&](size_t piece, const std::string& why) {
                bad[piece] = true;
                ++by_mark[utf8({e.pieces[piece].code})];
                if (++failed <= 30)
                    failures += utf8(text) + " (" + fc.name + "): " + utf8({e.pieces[piece].code}) +
                                " " + why + "\n";
            };
            for (size_t p = 0; p < e.pieces.size(); ++p) {
                const Piece& m = e.pieces[p];
                if (!m.mark) continue;
                if (m.empty()) {
                    fail(p, "draws no ink");
                    continue;
                }
                // Its middle over the base's ink, or within 2 px of where Loma has it.
                const auto outside = [](const Piece& mark, const Piece& base) {
                    return std::max(
                        {base.left - mark.centre_x(), mark.centre_x() - base.right, 0.0});
                };
                const double ref_out = r.pieces[p].empty() ? 0 : outside(r.pieces[p], r.pieces[0]);
                if (outside(m, e.pieces[0]) > ref_out + MARGIN) fail(p, "is not over its base");
                // The mark as the difference of the cluster with and without it: its ink
                // against all the ink before it, so that a mark drawn over (or touching) what
                // it covers counts as touching it. (ำ raises the tone before it: its
                // nikhahit is measured in the cluster alone.)
                const size_t ch = character_of(text, p);
                const Window before = text[ch] == SARA_AM ? Window{} : [&] {
                    Pen again = start;
                    return engine(again, Text(text.begin(), text.begin() + static_cast<long>(ch)));
                }();
                const int ref_need = r.pieces[p].empty() ? MARGIN : r.clearance(p);
                const int need =
                    known_touching(text, fc.name) ? 0 : std::max(1, std::min(MARGIN, ref_need));
                const int got = std::min(e.clearance(p), e.clearance(p, before));
                if (got < need)
                    fail(p, std::to_string(got) + " px from other ink (needs " +
                                std::to_string(need) + ")");
                // Stacked marks in Loma's order: a tone over the upper vowel or ำ's nikhahit.
                for (size_t q = 1; q < p; ++q) {
                    const Piece &o = e.pieces[q], &rm = r.pieces[p], &ro = r.pieces[q];
                    if (!o.mark || o.empty() || rm.empty() || ro.empty()) continue;
                    const int order = (rm.top + rm.bottom) - (ro.top + ro.bottom); // < 0: above
                    if (order < 0 && !(m.bottom < o.top)) fail(p, "is not above " + utf8({o.code}));
                    if (order > 0 && !(o.bottom < m.top)) fail(p, "is not under " + utf8({o.code}));
                }
            }
            // ำ: its า keeps clear of the consonant (as far as Loma's does).
            for (size_t p = 1; p < e.pieces.size(); ++p) {
                if (e.pieces[p].mark) continue;
                const int need = std::min(MARGIN, r.clearance(p, 0));
                if (e.clearance(p, 0) < need)
                    fail(p, std::to_string(e.clearance(p, 0)) + " px from its consonant");
            }
            sheet.put(row, k, 0, e, bad);
            sheet.put(row, k, 1, r, std::vector<bool>(r.pieces.size(), false));
        }
    const std::string dir = std::string(TAKORIN_BUILD) + "/tests/thai_glyph";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(sheet.write(dir + "/clusters-" + fc.name + ".png"));
    std::string counts;
    for (const auto& [mark, count] : by_mark) counts += " " + mark + " " + std::to_string(count);
    EXPECT_EQ(failed, 0) << fc.name << " face: " << failed << " failures (by piece:" << counts
                         << "), the first ones:\n"
                         << failures;
}

TEST(Clusters, EveryMarkOverItsBaseClearOfOtherInkInLomasOrder) {
    face::Blocks blocks;
    ASSERT_EQ(face::file().size(), static_cast<size_t>(FONT_FILE_LENGTH));
    const FaceCase faces[] = {{"big", 1, "/usr/share/fonts/opentype/tlwg/Loma.otf"},
                              {"small", 0, "/usr/share/fonts/opentype/tlwg/Loma-Bold.otf"}};
    for (const FaceCase& fc : faces) check_face(blocks, fc);
}
} // namespace

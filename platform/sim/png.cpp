/*
 * Turns the emulated display into pictures of colour numbers and moves those to and from PNG
 * files. A capture reads the adapter and strip memory as they stand at the call. The writer packs
 * two pixels to a byte, deflates the rows and builds the whole file in memory before it opens the
 * path. The reader gathers the image data, inflates it and undoes the row filters; it takes 8-bit
 * pixels and filtered rows too, which the writer does not produce.
 */
#include "platform/sim/png.h"

#include "platform/backend.h"
#include "platform/strip.h"
#include "platform/vga_memory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>

namespace sim {
namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    // Most significant byte first, the order PNG uses for its numbers: 640 goes out as 00 00 02
    // 80.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's CRC covers its type and data but not
    // its length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

uint32_t get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Picks the neighbour nearest to a + b - c. Ties go to a, then b, as the filter defines, so the
// comparisons must stay <=. With a = 10, b = 20, c = 12, p is 18, the distances are 8, 2 and 6,
// and b is returned.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

} // namespace

Screen capture_screen() {
    const int strip_rows = backend::has_strip() ? strip::HEIGHT : 0;
    Screen s(static_cast<size_t>(vga::WIDTH) * (vga::HEIGHT + strip_rows));
    // Both pictures are read from their own memory, not through vga::target, so a shot comes out
    // the same while the strip is being drawn.
    auto out = s.begin();
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) *out++ = vga::pixel_in(vga::adapter, x, y);
    for (int y = 0; y < strip_rows; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) *out++ = vga::pixel_in(vga::strip_memory, x, y);
    return s;
}

bool write_png(const std::string& path, const Screen& screen, int width, int height) {
    if (height == 0) height = static_cast<int>(screen.size() / static_cast<size_t>(width));
    // Half a byte per pixel, rounded up, plus the filter byte: 640 pixels take 321 bytes, 5 take
    // 4. The zero fill below leaves each filter byte at 0 and lets the pixels be ORed in.
    const size_t stride = static_cast<size_t>(width + 1) / 2 + 1;
    std::vector<uint8_t> raw(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &raw[stride * y + 1];
        for (int x = 0; x < width; ++x) {
            const uint8_t c = screen[static_cast<size_t>(y) * width + x] & 0x0F;
            row[x / 2] = static_cast<uint8_t>(row[x / 2] | (x % 2 ? c : c << 4));
        }
    }
    // The size goes in as the room available and comes back as the length used, hence the resize
    // after compressing.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK)
        return false;
    packed.resize(packed_size);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {4, 3, 0, 0, 0}); // depth 4, palette, deflate, filter 0, no interlace
    chunk(out, "IHDR", ihdr);
    std::vector<uint8_t> plte;
    for (const uint32_t c : vga::PALETTE)
        plte.insert(plte.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                 static_cast<uint8_t>(c)});
    chunk(out, "PLTE", plte);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The close comes first in the condition so that it happens even after a short write; its
    // result counts because buffered bytes may only reach the file here.
    ok = std::fclose(f) == 0 && ok;
    // No half-written picture stays behind to be taken for a screen.
    struct stat st {};
    // Kept across stat and remove, which may change it: callers put errno in their message.
    const int error = errno;
    if (!ok && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
    errno = error;
    return ok;
}

bool read_png(const std::string& path, Screen& screen, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> file;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) file.insert(file.end(), buf, buf + n);
    std::fclose(f);
    if (file.size() < 8 || std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    int depth = 0;
    std::vector<uint8_t> idat;
    // The 12 bytes are the length, type and CRC around a chunk's data.
    for (size_t p = 8; p + 12 <= file.size();) {
        const uint32_t len = get32(&file[p]);
        if (p + 12 + len > file.size()) return false;
        const uint8_t* type = &file[p + 4];
        const uint8_t* data = &file[p + 8];
        if (std::memcmp(type, "IHDR", 4) == 0 && len >= 13) {
            width = static_cast<int>(get32(data));
            height = static_cast<int>(get32(data + 4));
            depth = data[8];
            if (data[9] != 3 || data[12] != 0 || (depth != 4 && depth != 8)) return false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // One zlib stream may be split over several chunks, so the pieces are joined before
            // inflating.
            idat.insert(idat.end(), data, data + len);
        }
        p += 12 + len;
    }
    // A depth of 0 means no header was found. WIDTH and HEIGHT may already be changed when this
    // fails; SCREEN is replaced only once nothing can fail any more.
    if (!depth || width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
    const size_t bytes = depth == 4 ? static_cast<size_t>(width + 1) / 2 : width;
    std::vector<uint8_t> raw((bytes + 1) * height);
    uLongf raw_size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &raw_size, idat.data(), static_cast<uLong>(idat.size())) != Z_OK ||
        raw_size != raw.size())
        return false;
    std::vector<uint8_t> prev(bytes, 0), cur(bytes);
    screen.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t filter = raw[(bytes + 1) * y];
        const uint8_t* in = &raw[(bytes + 1) * y + 1];
        for (size_t x = 0; x < bytes; ++x) {
            // The filters work on bytes, not pixels: at depth 4 the byte to the left holds two
            // pixels. Neighbours outside the picture count as 0.
            const int a = x ? cur[x - 1] : 0, b = prev[x], c = x ? prev[x - 1] : 0;
            int v = in[x];
            switch (filter) {
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: v += paeth(a, b, c); break;
            default: break;
            }
            // Sums wrap at 256, as the filters require: 200 + 100 is stored as 44.
            cur[x] = static_cast<uint8_t>(v);
        }
        for (int x = 0; x < width; ++x)
            screen[static_cast<size_t>(y) * width + x] =
                depth == 4 ? static_cast<uint8_t>(x % 2 ? cur[x / 2] & 0x0F : cur[x / 2] >> 4)
                           : cur[x];
        prev = cur;
    }
    return true;
}

} // namespace sim

// A real VGA at port level: the graphics controller's index and data ports, its registers
// and latches, and the whole 64 KB of each plane. The display memory services are written
// here as a PC performs them, port by port, for the emulated ones to be held to.
#pragma once
#include "platform/vga_memory.h"

#include <cstdint>
#include <vector>

struct Controller {
    static constexpr uint16_t INDEX = 0x3CE, DATA = 0x3CF;

    std::vector<vga::Cell> memory = std::vector<vga::Cell>(0x10000);
    vga::Cell latch = 0;
    uint8_t index = 0;
    uint8_t reg[9] = {};

    void out(uint16_t port, uint8_t value) {
        if (port == INDEX) index = static_cast<uint8_t>(value & 0x0F);
        if (port == DATA && index <= 8) reg[index] = value;
    }
    // A read loads the latches; the value read is plane 0's byte.
    uint8_t read(uint16_t offset) {
        latch = memory[offset];
        return static_cast<uint8_t>(latch);
    }
    // Write mode 0, no rotation, replace: planes with Set/Reset enabled take its colour, the
    // others the written byte; where the Bit Mask is clear the latched pixels go back.
    void write(uint16_t offset, uint8_t value) {
        const vga::Cell enable = vga::ink_of(reg[1]);
        const vga::Cell data = (vga::spread(value) & ~enable) | (vga::ink_of(reg[0]) & enable);
        const vga::Cell mask = vga::spread(reg[8]);
        memory[offset] = (data & mask) | (latch & ~mask);
    }

    void set_raster_colour(uint8_t colour) {
        out(INDEX, 1);
        out(DATA, 0x0F);
        out(INDEX, 0);
        out(DATA, colour);
        out(INDEX, 8);
    }
    void masked_byte(uint16_t offset, uint8_t mask) {
        out(DATA, mask);
        (void)read(offset);
        write(offset, 0);
    }
    void masked_row(uint16_t offset, unsigned shift, const uint8_t* bits, int count) {
        for (int i = 0; i < 8 * count; ++i) {
            if (!(bits[i / 8] & (0x80 >> i % 8))) continue;
            const unsigned pixel = shift + static_cast<unsigned>(i);
            masked_byte(static_cast<uint16_t>(offset + pixel / 8),
                        static_cast<uint8_t>(0x80 >> pixel % 8));
        }
    }
    void fill_span(uint16_t offset, int rows, uint8_t first, int whole, uint8_t last) {
        for (int r = 0; r < rows; ++r) {
            const auto at = static_cast<uint16_t>(offset + r * vga::BYTES_PER_LINE);
            if (first) masked_byte(at, first);
            out(DATA, 0xFF);
            for (int i = 1; i <= whole; ++i) write(static_cast<uint16_t>(at + i), 0);
            if (last) masked_byte(static_cast<uint16_t>(at + whole + 1), last);
        }
    }

    // The visible part of memory equals the emulated adapter's.
    bool shows_as_adapter() const {
        for (int i = 0; i < vga::PLANE_SIZE; ++i)
            if (memory[static_cast<size_t>(i)] != vga::adapter.cell[i]) return false;
        return true;
    }
};

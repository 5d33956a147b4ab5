#include "platform/strip.h"

#include "platform/backend.h"
#include "platform/graphics/state.h"
#include "platform/vga_memory.h"

#include <utility>

namespace strip {
namespace {

// The library's settings of the picture not being drawn: the screen's while the strip is,
// the strip's otherwise.
gfx::GraphicsState other;
bool drawing = false;

} // namespace

bool begin() {
    if (drawing || !backend::has_strip()) return false;
    drawing = true;
    std::swap(gfx::graphics, other);
    // The strip is drawn while graphics are open (its drawing goes through the library).
    gfx::graphics.open = other.open;
    vga::target = {&vga::strip_memory, &vga::strip_changes};
    return true;
}

void end() {
    if (!drawing) return;
    drawing = false;
    vga::target = {&vga::adapter, &vga::changes};
    std::swap(gfx::graphics, other);
}

} // namespace strip

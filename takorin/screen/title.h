// The title of a full-screen dialog or window: large stroked letters with a light cyan
// shadow one pixel down and to the right.
#pragma once

namespace takorin {

// Text at (x, y) in the triplex font of the given size and in color. Leaves that colour
// and that text style.
void shadowed_title(int x, int y, int size, const char* text, int color);

} // namespace takorin

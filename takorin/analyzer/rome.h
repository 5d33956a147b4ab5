// The column-frame backdrop of the full-screen dialogs: an entablature with a title
// panel, two fluted columns on pedestals with magenta panels, a black centre panel.
#pragma once

namespace takorin {

// Paints the whole screen. Leaves the colour BLACK, the fill solid BLUE, background BLACK.
void rome();

} // namespace takorin

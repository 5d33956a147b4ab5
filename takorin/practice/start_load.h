// Start-up loading: the name table, the counters, both typefaces, the settings and the
// stored lesson.
#pragma once

namespace takorin {

void Read_font();

} // namespace takorin

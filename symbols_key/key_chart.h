#pragma once

#include <QImage>

namespace skribal {

enum class KeyChartSize { Small, Large };

// The key chart drawn from its rows: 229 x 468 px in the small size, 294 x 667 px in the
// large one. Black one-pixel lines part the cells; keys stand on magenta or violet,
// symbols and samples on green or light blue, the diacritics' names on yellow.
QImage keyChart(KeyChartSize size);

} // namespace skribal

#pragma once

#include <QIcon>
#include <QPixmap>

namespace skribal {

// The pictures of the key windows, drawn by the program itself.

// 27 x 27 on light grey: a white page with coloured lines under a magnifying glass whose
// handle points to the lower right.
QPixmap magnifyGlyph();

// 32 x 32: a dark blue square with an oval ring of light dots. The small key window's
// title-bar icon.
QPixmap dottedRingPicture();
QIcon dottedRingIcon();

} // namespace skribal

#pragma once

#include <QIcon>
#include <QPixmap>

namespace skribal {

// The pictures the main, help and About windows carry, drawn by the program itself.

// 32 x 32: an olive-green pencil with black stripes lying from the upper right to the
// lower left, its yellow and white chequered tip touching a black scribble. Also the
// application icon.
QPixmap pencilPicture();
QIcon pencilIcon();

// 26 x 24 on light grey: a black schwa and a red triangle pointing up (increase) or down
// (decrease).
QPixmap increaseGlyph();
QPixmap decreaseGlyph();

} // namespace skribal

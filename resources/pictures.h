#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace skribal {

// The pictures the main, help and About windows carry, drawn by the program itself.

// 32 x 32: an olive-green pencil with black stripes lying from the upper right to the
// lower left, its yellow and white chequered tip touching a black scribble. Also the
// application icon.
QPixmap pencilPicture();
QIcon pencilIcon();
// Draws the pencil in the 32 x 32 square at the painter's origin; a painter scaled up
// draws it afresh at the larger size, as crisp as the small one (the application icon's
// files are made so).
void drawPencil(QPainter& painter);

// 26 x 24 on light grey: a black schwa and a red triangle pointing up (increase) or down
// (decrease).
QPixmap increaseGlyph();
QPixmap decreaseGlyph();

} // namespace skribal

#pragma once

#include <QPixmap>

namespace skribal {

// The pictures of the About window, drawn by the program itself.

// 242 x 32 on flat light grey: "Skribal" in black heavy sans-serif letters 21 pixels high
// from 4 pixels off the left edge, and "Version 2.0" (the project's version) in regular
// letters 14 pixels high ending 7 pixels short of the right edge, both on a baseline 6
// pixels above the bottom.
QPixmap aboutBanner();

// 85 x 67: a sound wave turned into a bracketed transcription by the program's pencil.
QPixmap aboutPicture();

} // namespace skribal

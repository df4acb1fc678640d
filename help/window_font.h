#pragma once

#include <QFont>

namespace skribal {

// The font of the help and About windows and their controls: a small sans-serif with the
// metrics of the classic dialog font, 11 pixels, at which the help text's seventeen lines
// fit its label unbroken.
QFont helpWindowFont();

} // namespace skribal

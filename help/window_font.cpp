#include "help/window_font.h"

#include <QStringList>

namespace skribal {

QFont helpWindowFont() {
    QFont font;
    // Liberation Sans shares Arial's metrics where Arial itself is not installed.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace skribal

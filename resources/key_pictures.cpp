/*
 * Paints the key windows' pictures onto fixed-size pixmaps, each filled first with its background
 * colour; the ring icon wraps the ring pixmap.
 */
#include "resources/key_pictures.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace skribal {

QPixmap magnifyGlyph() {
    QPixmap glyph(27, 27);
    glyph.fill(QColor(192, 192, 192));
    QPainter painter(&glyph);

    // The page, with lines of text in three colours.
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawRect(3, 2, 15, 19);
    const QColor lineColours[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0)};
    // Lines every 3 pixels from y 5 to 20 cycle red, blue, green; odd ones end at x 12, even ones
    // at 15.
    for (int line = 0; line < 6; ++line) {
        painter.setPen(lineColours[line % 3]);
        const int y = 5 + line * 3;
        painter.drawLine(5, y, line % 2 ? 12 : 15, y);
    }

    // The glass over the page; its handle runs to the lower right corner.
    painter.setRenderHint(QPainter::Antialiasing);
    // The handle is drawn before the glass, so the glass's translucent fill and rim lie over its
    // rounded inner end.
    painter.setPen(QPen(QColor(96, 64, 32), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18.5, 18.5), QPointF(24.5, 24.5));
    painter.setPen(QPen(Qt::black, 1.8));
    painter.setBrush(QColor(200, 230, 255, 150));
    painter.drawEllipse(QPointF(13.5, 13.5), 6, 6);
    painter.setPen(QPen(Qt::white, 1.2));
    // Angles are in sixteenths of a degree: a highlight spanning 100 to 170 degrees.
    painter.drawArc(QRectF(10, 10, 7, 7), 100 * 16, 70 * 16);
    return glyph;
}

QPixmap dottedRingPicture() {
    QPixmap picture(32, 32);
    picture.fill(QColor(0, 0, 128));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(192, 224, 255));
    constexpr int kDots = 16;
    for (int dot = 0; dot < kDots; ++dot) {
        const double angle = 2 * std::numbers::pi * dot / kDots;
        // Sixteen dots, 22.5 degrees apart, on an oval 24 wide and 17 high; dot 0 sits at (28,
        // 16).
        const QPointF centre(16 + 12 * std::cos(angle), 16 + 8.5 * std::sin(angle));
        painter.drawEllipse(centre, 1.6, 1.6);
    }
    return picture;
}

QIcon dottedRingIcon() {
    return QIcon(dottedRingPicture());
}

} // namespace skribal

#include "resources/about_pictures.h"

#include "resources/pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace skribal {
namespace {

QFont sansSerif(QFont::Weight weight) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(weight);
    // Drawn large and scaled down, so the letters' height is exact whatever font is found.
    font.setPixelSize(100);
    return font;
}

// The outline of `text` scaled so that its letters stand `height` pixels above the
// baseline at y = 0, its left edge at x = 0.
QPainterPath lettering(const QString& text, const QFont& font, qreal height) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const qreal scale = height / -bounds.top();
    QTransform transform;
    transform.scale(scale, scale);
    transform.translate(-bounds.left(), 0);
    return transform.map(path);
}

} // namespace

QPixmap aboutBanner() {
    constexpr int width = 242;
    constexpr int height = 32;
    constexpr qreal baseline = height - 6;
    QPixmap banner(width, height);
    banner.fill(QColor(192, 192, 192));
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);

    const QPainterPath name = lettering(QStringLiteral("Skribal"), sansSerif(QFont::Black), 21);
    painter.drawPath(name.translated(4, baseline));

    const QPainterPath version =
        lettering(QStringLiteral("Version " SKRIBAL_VERSION), sansSerif(QFont::Normal), 14);
    painter.drawPath(version.translated(width - 7 - version.boundingRect().right(), baseline));
    return banner;
}

QPixmap aboutPicture() {
    QPixmap picture(85, 67);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // A burst of speech across the top: a wave that swells and dies away.
    QPainterPath wave;
    for (int x = 4; x <= 80; ++x) {
        const qreal t = (x - 4) / 76.0;
        const qreal swell = std::sin(t * std::numbers::pi);
        const qreal y = 16 - 11 * swell * std::sin(t * 9 * std::numbers::pi);
        if (x == 4)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    painter.setPen(QPen(QColor(0, 0, 160), 1.2));
    painter.drawPath(wave);

    // Below it, the transcription: square brackets round a row of written strokes.
    painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(QPolygonF{{9, 36}, {5, 36}, {5, 56}, {9, 56}});
    painter.drawPolyline(QPolygonF{{48, 36}, {52, 36}, {52, 56}, {48, 56}});
    QPainterPath strokes;
    strokes.moveTo(11, 51);
    strokes.cubicTo(13, 40, 17, 40, 18, 51);
    strokes.moveTo(21, 42);
    strokes.lineTo(21, 55);
    strokes.moveTo(24, 46);
    strokes.cubicTo(30, 40, 32, 52, 26, 52);
    strokes.cubicTo(23, 52, 25, 47, 30, 48);
    strokes.moveTo(33, 51);
    strokes.cubicTo(35, 42, 39, 42, 40, 51);
    strokes.moveTo(43, 40);
    strokes.lineTo(43, 52);
    painter.setPen(QPen(Qt::black, 1.3));
    painter.drawPath(strokes);

    // The pencil that wrote it, its tip at the end of the last stroke.
    painter.drawPixmap(53, 33, pencilPicture());
    return picture;
}

} // namespace skribal

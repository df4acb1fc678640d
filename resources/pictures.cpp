#include "resources/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace skribal {
namespace {

const QColor kLightGrey(192, 192, 192);
const QColor kOlive(128, 128, 0);
const QColor kYellow(255, 255, 0);

// A schwa drawn in a box of the given size, lower left corner at `origin`.
void drawSchwa(QPainter& painter, QPoint origin, int width, int height) {
    const QRectF box(origin.x(), origin.y() - height, width, height);
    QPainterPath path;
    // The bowl, open at the upper left, with the bar across its middle.
    const QRectF bowl(box.left() + 0.5, box.top() + box.height() * 0.3, box.width() - 1,
                      box.height() * 0.7 - 0.5);
    path.moveTo(box.left() + 1, box.top() + box.height() * 0.35);
    path.cubicTo(box.left() + box.width() * 0.3, box.top() - 0.5, box.right() - 0.5,
                 box.top() + box.height() * 0.2, box.right() - 0.5, bowl.center().y());
    path.lineTo(box.left() + 0.5, bowl.center().y());
    path.arcTo(bowl, 180, 180);
    painter.setPen(QPen(Qt::black, height >= 12 ? 2.0 : 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

QPixmap sizeGlyph(bool up) {
    QPixmap glyph(26, 24);
    glyph.fill(kLightGrey);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    if (up)
        drawSchwa(painter, QPoint(2, 22), 11, 14);
    else
        drawSchwa(painter, QPoint(3, 21), 9, 10);

    // The triangle: 9 wide, 8 high, at the upper right.
    const QRectF box(15, 2, 9, 8);
    QPolygonF triangle;
    if (up)
        triangle << QPointF(box.center().x(), box.top()) << box.bottomLeft() << box.bottomRight();
    else
        triangle << box.topLeft() << box.topRight() << QPointF(box.center().x(), box.bottom());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(triangle);
    return glyph;
}

} // namespace

void drawPencil(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The scribble at the lower left edge.
    QPainterPath scribble;
    scribble.moveTo(1, 30);
    scribble.cubicTo(4, 26, 6, 31, 9, 28);
    scribble.cubicTo(11, 26, 12, 30, 14, 29);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(scribble);

    // Draw the pencil along the x axis, then turn it to lie diagonally.
    painter.translate(5, 27);
    painter.rotate(-45);
    // Body: olive with black stripes along its length.
    const QRectF body(9, -3.5, 25, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kOlive);
    painter.drawRect(body);
    painter.setPen(QPen(Qt::black, 0.8));
    painter.drawLine(QPointF(body.left(), -1.2), QPointF(body.right(), -1.2));
    painter.drawLine(QPointF(body.left(), 1.2), QPointF(body.right(), 1.2));
    painter.drawRect(body);
    // Sharpened end: a chequer of yellow and white.
    QPolygonF cone;
    cone << QPointF(9, -3.5) << QPointF(9, 3.5) << QPointF(1.5, 0);
    painter.setPen(QPen(Qt::black, 0.6));
    painter.setBrush(Qt::white);
    painter.drawPolygon(cone);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kYellow);
    for (int i = 0; i < 3; ++i) {
        const qreal x = 3.5 + i * 2;
        painter.drawRect(QRectF(x, (i % 2 ? -2.0 : 0.0), 1.6, 1.6));
        painter.drawRect(QRectF(x + 1, (i % 2 ? 0.4 : -1.6), 1.2, 1.2));
    }
    // The black point.
    painter.setBrush(Qt::black);
    QPolygonF point;
    point << QPointF(3.2, -0.9) << QPointF(3.2, 0.9) << QPointF(0.5, 0);
    painter.drawPolygon(point);
    painter.restore();
}

QPixmap pencilPicture() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawPencil(painter);
    return picture;
}

QIcon pencilIcon() {
    return QIcon(pencilPicture());
}

QPixmap increaseGlyph() {
    return sizeGlyph(true);
}
QPixmap decreaseGlyph() {
    return sizeGlyph(false);
}

} // namespace skribal

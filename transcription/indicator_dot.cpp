/*
 * Paints a filled red circle whose diameter is the widget's height, centred across its width.
 */
#include "transcription/indicator_dot.h"

#include <QPainter>

namespace skribal {

IndicatorDot::IndicatorDot(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IndicatorDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red(255, 0, 0);
    painter.setPen(QPen(red, 1));
    painter.setBrush(red);
    const int diameter = height();
    // Half-pixel offsets and a diameter less one keep the pen inside; a 30 by 10 box starts at x
    // 10.5.
    const QRectF circle((width() - diameter) / 2.0 + 0.5, 0.5, diameter - 1, diameter - 1);
    painter.drawEllipse(circle);
}

} // namespace skribal

#pragma once

#include "app/form.h"
#include "symbols_key/key_chart.h"

#include <QPalette>
#include <QRect>
#include <string_view>

class QLabel;
class QPushButton;
class QWidget;

namespace skribal {

// What the small and the large key window have in common: a fixed window with a close box
// only and no taskbar entry, the chart box, the magnify button and the hint label.
class KeyWindow : public Form {
    Q_OBJECT
protected:
    // Puts the client area of `clientSize` at `clientAt` on the screen.
    KeyWindow(QSize clientSize, QPoint clientAt);

    // The picture box showing the chart inside its border. It takes the focus (Tab stops
    // on it) but does nothing with keys.
    QLabel* addChartBox(const QRect& geometry, KeyChartSize size);

    QPushButton* addMagnifyButton(const QRect& geometry, std::string_view toolTip);

    // The hint text, right-aligned and wrapped at blanks, in Arial Narrow of `pointSize`;
    // its colours are the desktop's, so they follow the colour scheme.
    QLabel* addHintLabel(const QRect& geometry, qreal pointSize, QPalette::ColorRole background);
};

} // namespace skribal

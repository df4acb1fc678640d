#pragma once

#include <QWidget>

namespace skribal {

// A filled red circle as wide as its box is high, centred in the box. It takes no focus
// and lets the mouse through.
class IndicatorDot : public QWidget {
    Q_OBJECT
public:
    explicit IndicatorDot(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace skribal

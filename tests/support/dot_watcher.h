#pragma once

// Shows the indicator dot again before every key press the box receives, and counts the
// presses that left it hidden, so a test sees that each press hides it.

#include <QKeyEvent>
#include <QWidget>

namespace skribal::test {

class DotWatcher : public QObject {
public:
    DotWatcher(QWidget* box, QWidget* dot) : dot_(dot) { box->installEventFilter(this); }
    int presses = 0;
    int hiddenAfter = 0;
    // Counts the last press; call once the keys are all in.
    void finish() { hiddenAfter += presses > 0 && !dot_->isVisible(); }

protected:
    // Holding Shift or Ctrl is a key press too, but types no character.
    static bool isModifierKey(QEvent* event) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
               key == Qt::Key_Meta;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !isModifierKey(event)) {
            if (presses > 0 && !dot_->isVisible())
                ++hiddenAfter;
            dot_->show();
            ++presses;
        }
        return false;
    }

private:
    QWidget* dot_;
};

} // namespace skribal::test

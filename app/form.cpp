#include "app/form.h"

#include "app/form_registry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace skribal {

Form::Form(QWidget* parent) : QMainWindow(parent) {
    client_ = new QWidget(this);
    setCentralWidget(client_);
}

int Form::ScaleWidth() const {
    return client_->width();
}
int Form::ScaleHeight() const {
    return client_->height();
}

void Form::setClientSize(int width, int height) {
    int menuHeight = 0;
    if (auto* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        menuHeight =
            bar->heightForWidth(width) > 0 ? bar->heightForWidth(width) : bar->sizeHint().height();
    resize(width, height + menuHeight);
}

void Form::centreOnScreen() {
    centreWhenFramed_ = true;
    centreFrame();
}

void Form::centreFrame() {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // Before the first show the frame is unknown and the window's own rectangle stands in.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void Form::placeClientAt(int x, int y) {
    const QPoint offset = client_->mapTo(this, QPoint(0, 0));
    // A window's geometry leaves out its frame, whereas move() places the frame.
    setGeometry(QRect(QPoint(x - offset.x(), y - offset.y()), size()));
}

// Only the handlers of the events that place the window look at the frame; none of them
// can be the deferred delete that ends the form.
void Form::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    centreIfFramed();
}

void Form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    centreIfFramed();
}

void Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    centreIfFramed();
}

void Form::centreIfFramed() {
    if (centreWhenFramed_ && isVisible() && windowHandle() &&
        !windowHandle()->frameMargins().isNull()) {
        centreWhenFramed_ = false;
        centreFrame();
    }
}

void Form::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (keepFromMinimising_ && event->type() == QEvent::WindowStateChange && isMinimized()) {
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
            Qt::QueuedConnection);
    }
}

// A push button takes Enter only as a dialog's default button; in the program's windows
// Enter, like Space, presses whichever command button has the focus. Keys that a control
// takes for itself (the transcription box takes Enter as typing) never come this far.
void Form::keyPressEvent(QKeyEvent* event) {
    const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
                       (event->key() == Qt::Key_Enter &&
                        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && button && button->isEnabled() && button->window() == this) {
        button->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    forms::unload(this);
}

} // namespace skribal

#include "app/form.h"

#include "app/form_registry.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

namespace skribal {

Form::Form(QWidget* parent) : QMainWindow(parent), client_(new QWidget(this)) {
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
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    QRect frame = geometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void Form::placeClientAt(int x, int y) {
    const QPoint offset = client_->mapTo(this, QPoint(0, 0));
    // A window's geometry leaves out its frame, whereas move() places the frame.
    setGeometry(QRect(QPoint(x - offset.x(), y - offset.y()), size()));
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    forms::unload(this);
}

} // namespace skribal

#pragma once

// Closes each modal message box that opens, pressing its OK button, and keeps what it
// found, so a test can check that the box was really shown and what it said.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace skribal::test {

class ModalCloser : public QObject {
public:
    explicit ModalCloser(int intervalMs = 10) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts.append(box->text());
            icons.append(box->icon());
            buttonCounts.append(int(box->buttons().size()));
            okOnly.append(box->standardButtons() == QMessageBox::Ok);
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(intervalMs);
    }
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    QList<int> buttonCounts;
    QList<bool> okOnly;

private:
    QTimer timer_;
};

} // namespace skribal::test

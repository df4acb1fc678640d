#include "platform/keystroke_sender.h"

#include "common/windows1252.h"
#include "platform/keystroke_sequence.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <deque>

namespace skribal {
namespace {

int heldCode = 0;

// Characters sent and not yet delivered, oldest first.
std::deque<std::uint8_t> pending;
bool delivering = false;
bool deliveryPosted = false;

int qtKeyFor(std::uint8_t ch) {
    if (ch >= 'a' && ch <= 'z')
        return Qt::Key_A + (ch - 'a');
    if (ch >= 'A' && ch <= 'Z')
        return Qt::Key_A + (ch - 'A');
    return Qt::Key_unknown;
}

void deliver(std::uint8_t ch) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    const QString text(QChar(unicodeFromWindows1252(ch)));
    QKeyEvent press(QEvent::KeyPress, qtKeyFor(ch), Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    // The press may have closed the window that held the focus.
    if (QWidget* still = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, qtKeyFor(ch), Qt::NoModifier, text);
        QCoreApplication::sendEvent(still, &release);
    }
}

} // namespace

void KeystrokeSender::send(std::string_view sequence) {
    const bool shiftHeld = heldCode >= 'A' && heldCode <= 'Z';
    for (const std::uint8_t ch : deliveredCharacters(sequence, shiftHeld))
        pending.push_back(ch);
    // Delivered by the key path when its key press is done, or else by the event loop.
    if (!deliveryPosted) {
        deliveryPosted = true;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                deliveryPosted = false;
                deliverPending();
            },
            Qt::QueuedConnection);
    }
}

void KeystrokeSender::deliverPending() {
    // A delivered key press comes back here through the key path; the loop below goes on.
    if (delivering)
        return;
    delivering = true;
    while (!pending.empty()) {
        const std::uint8_t ch = pending.front();
        pending.pop_front();
        deliver(ch);
    }
    delivering = false;
}

KeystrokeSender::HeldKey::HeldKey(int code) : previous_(heldCode) {
    heldCode = code;
}
KeystrokeSender::HeldKey::~HeldKey() {
    heldCode = previous_;
}

} // namespace skribal

#include "platform/keystroke_sender.h"

#include "common/windows1252.h"
#include "platform/keystroke_sequence.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <deque>

namespace skribal {
namespace {

// A character sent and not yet delivered, with the control it goes to.
struct PendingKey {
    QPointer<QWidget> target;
    std::uint8_t ch;
};

// Oldest first.
std::deque<PendingKey> pending;
bool delivering = false;
bool deliveryPosted = false;

int qtKeyFor(std::uint8_t ch) {
    if (ch >= 'a' && ch <= 'z')
        return Qt::Key_A + (ch - 'a');
    if (ch >= 'A' && ch <= 'Z')
        return Qt::Key_A + (ch - 'A');
    return Qt::Key_unknown;
}

void deliver(const PendingKey& key) {
    if (!key.target)
        return;
    const QString text(QChar(unicodeFromWindows1252(key.ch)));
    QKeyEvent press(QEvent::KeyPress, qtKeyFor(key.ch), Qt::NoModifier, text);
    QCoreApplication::sendEvent(key.target, &press);
    // The press may have closed the control's window.
    if (key.target) {
        QKeyEvent release(QEvent::KeyRelease, qtKeyFor(key.ch), Qt::NoModifier, text);
        QCoreApplication::sendEvent(key.target, &release);
    }
}

} // namespace

void KeystrokeSender::send(QWidget& target, std::string_view sequence, bool shiftHeld) {
    for (const std::uint8_t ch : deliveredCharacters(sequence, shiftHeld))
        pending.push_back({&target, ch});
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
        const PendingKey key = pending.front();
        pending.pop_front();
        deliver(key);
    }
    delivering = false;
}

} // namespace skribal

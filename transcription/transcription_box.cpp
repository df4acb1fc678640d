#include "transcription/transcription_box.h"

#include "common/windows1252.h"
#include "platform/keystroke_sender.h"
#include "transcription/key_codes.h"

#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

namespace skribal {

TranscriptionBox::TranscriptionBox(QWidget* parent) : QPlainTextEdit(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);
}

void TranscriptionBox::keyPressEvent(QKeyEvent* event) {
    const KeyPressCodes press = keyPressCodes(event->key(), event->modifiers(), event->text());
    switch (press.kind) {
    case KeyPressKind::Editing:
        QPlainTextEdit::keyPressEvent(event);
        return;
    case KeyPressKind::MenuChord:
        event->ignore();
        return;
    case KeyPressKind::Characters:
        for (const int code : press.codes)
            typeCharacter(code);
        event->accept();
        return;
    }
}

// As Qt's own box does, the commit comes first, replacing the event's range (relative to
// the cursor), then the composition is shown at the cursor. What is committed is typing.
void TranscriptionBox::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() && event->replacementLength() == 0) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The composition shown so far goes; the new one is placed after the commit.
    QInputMethodEvent ending;
    QPlainTextEdit::inputMethodEvent(&ending);
    QTextCursor cursor = textCursor();
    if (event->replacementStart() != 0 || event->replacementLength() != 0) {
        cursor.removeSelectedText();
        const int from = std::clamp(cursor.position() + event->replacementStart(), 0,
                                    document()->characterCount() - 1);
        cursor.setPosition(from);
        cursor.setPosition(
            std::min(from + event->replacementLength(), document()->characterCount() - 1),
            QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        setTextCursor(cursor);
    }
    for (const int code : committedTextCodes(event->commitString()))
        typeCharacter(code);
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
    event->accept();
}

// Qt 6.4 takes the first format of pasted data without looking whether there is one, and
// an empty clipboard on X holds data with no format at all: a paste from it would crash.
void TranscriptionBox::insertFromMimeData(const QMimeData* source) {
    if (!source || source->formats().isEmpty())
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TranscriptionBox::typeCharacter(int code) {
    auto keyAscii = static_cast<std::int16_t>(code);
    if (keyPressHandler_)
        keyPressHandler_(keyAscii);
    if (keyAscii != 0)
        insertCode(keyAscii);
    // A sequence the handler sent comes next, before any key typed after this one.
    KeystrokeSender::deliverPending();
}

void TranscriptionBox::insertCode(std::int16_t code) {
    switch (code) {
    case 8: {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QPlainTextEdit::keyPressEvent(&backspace);
        return;
    }
    case 13: {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QPlainTextEdit::keyPressEvent(&enter);
        return;
    }
    case 3:
        copy();
        return;
    case 22:
        paste();
        return;
    case 24:
        cut();
        return;
    case 26:
        undo();
        return;
    default:
        break;
    }
    if (code < 0 || code > 255)
        return;
    insertPlainText(QString(QChar(unicodeFromWindows1252(static_cast<std::uint8_t>(code)))));
    ensureCursorVisible();
}

} // namespace skribal

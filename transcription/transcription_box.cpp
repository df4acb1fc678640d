#include "transcription/transcription_box.h"

#include "common/windows1252.h"
#include "platform/keystroke_sender.h"
#include "transcription/key_codes.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>

#include <algorithm>

namespace skribal {
namespace {

// A blank at which Qt's line breaking always ends a word (a no-break space does not).
bool isBreakingBlank(QChar ch) {
    return ch.isSpace() && ch.decompositionTag() != QChar::NoBreak;
}

// The longest stretch of the pieces, taken as one text, with no blank that ends a word.
qsizetype longestStretchWithoutBlank(std::initializer_list<QStringView> pieces) {
    qsizetype longest = 0;
    qsizetype current = 0;
    for (const QStringView piece : pieces) {
        for (const QChar ch : piece)
            longest = std::max(longest, current = isBreakingBlank(ch) ? 0 : current + 1);
    }
    return longest;
}

// The longest run that Qt's line breaking measures as one word: the stretch between two
// places where a line may break, or a blank that ends a word.
qsizetype longestUnbrokenRun(const QString& text) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    qsizetype current = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        breaks.setPosition(i);
        if (isBreakingBlank(text[i]))
            current = 0;
        else
            longest = std::max(longest, current = breaks.isAtBoundary() ? 1 : current + 1);
    }
    return longest;
}

// The text a paste of `source` inserts into a plain text box: Qt 6.4 takes data whose first
// format is Markdown as Markdown, and otherwise the plain text.
QString pastedText(const QMimeData& source) {
    const QString markdown = QStringLiteral("text/markdown");
    if (source.formats().constFirst() == markdown)
        return QTextDocumentFragment::fromMarkdown(QString::fromUtf8(source.data(markdown)))
            .toPlainText();
    return source.text();
}

} // namespace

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
    if (makesTooLongARun(pastedText(*source))) {
        QMessageBox message(
            QMessageBox::NoIcon, QString(),
            QStringLiteral("This text cannot be pasted: it has more than %1 characters in a row "
                           "with no space or line break. Break it into shorter lines and "
                           "paste it again.")
                .arg(kLongestUnbrokenRun),
            QMessageBox::Ok, this);
        message.button(QMessageBox::Ok)->setIcon(QIcon());
        refusal_ = &message;
        message.exec();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void TranscriptionBox::dismissRefusal() {
    if (refusal_)
        refusal_->reject();
}

// Whether the pasted text, put in place of the selection, would make a run with no place to
// break a line longer than the box lays out in good time. The runs at both ends join the
// text beside the selection, of which only a run's longest length can matter.
bool TranscriptionBox::makesTooLongARun(const QString& pasted) const {
    const QTextCursor selection = textCursor();
    const auto besideSelection = [this](int from, int to) {
        QTextCursor cursor(document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const QTextBlock startBlock = document()->findBlock(start);
    const QTextBlock endBlock = document()->findBlock(end);
    const int reach = int(kLongestUnbrokenRun) + 1;
    const QString before = besideSelection(std::max(startBlock.position(), start - reach), start);
    const QString after =
        besideSelection(end, std::min(endBlock.position() + endBlock.length() - 1, end + reach));
    // Most text has blanks often enough to need no closer look.
    if (longestStretchWithoutBlank({before, pasted, after}) <= kLongestUnbrokenRun)
        return false;
    return longestUnbrokenRun(before + pasted + after) > kLongestUnbrokenRun;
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

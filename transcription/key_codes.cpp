/*
 * Turns a Qt key event into the codes a Windows key-press handler would see, or marks the key as
 * editing or a menu chord. keyPressCodes decides from the modifiers first, then named keys, then
 * Ctrl letters, then the event's text; committedTextCodes converts input-method text character by
 * character the same way.
 */
#include "transcription/key_codes.h"

#include "common/windows1252.h"

#include <QList>

namespace skribal {
namespace {

int codeOf(char32_t ch) {
    const auto code = windows1252FromUnicode(ch);
    // A character outside Windows-1252 keeps its slot in the codes, marked kNoWindowsCode, so the
    // translation can refuse it.
    return code ? *code : kNoWindowsCode;
}

void appendCodes(QVarLengthArray<int, 4>& codes, const QString& text) {
    for (const char32_t ch : text.toUcs4())
        codes.append(codeOf(ch));
}

// True when every unit is below space or is DEL, and so also for empty text.
bool isControlText(const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x20 && ch.unicode() != 0x7F)
            return false;
    }
    return true;
}

KeyPressCodes character(int code) {
    KeyPressCodes result{KeyPressKind::Characters, {}};
    result.codes.append(code);
    return result;
}

} // namespace

KeyPressCodes keyPressCodes(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (modifiers.testFlag(Qt::AltModifier)) {
        // Alt with a character is a menu access key; Alt with an editing key stays editing.
        return {text.isEmpty() || isControlText(text) ? KeyPressKind::Editing
                                                      : KeyPressKind::MenuChord,
                {}};
    }
    switch (key) {
    case Qt::Key_Backspace:
        return character(ctrl ? 127 : 8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return character(ctrl ? 10 : 13);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab yields the default result, Editing, so the box handles it as usual.
        return ctrl ? KeyPressCodes{} : character(9);
    case Qt::Key_Escape:
        return character(27);
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return character(key - Qt::Key_A + 1);
        if (key == Qt::Key_BracketLeft)
            return character(27);
        if (key == Qt::Key_Backslash)
            return character(28);
        if (key == Qt::Key_BracketRight)
            return character(29);
        return {};
    }
    if (text.isEmpty() || isControlText(text))
        return {};
    KeyPressCodes result{KeyPressKind::Characters, {}};
    appendCodes(result.codes, text);
    return result;
}

QVarLengthArray<int, 4> committedTextCodes(const QString& text) {
    QVarLengthArray<int, 4> codes;
    appendCodes(codes, text);
    return codes;
}

} // namespace skribal

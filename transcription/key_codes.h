#pragma once

#include <QString>
#include <QVarLengthArray>
#include <Qt>

namespace skribal {

// What a key event is to the key-press handler: a plain editing key (arrows, Home, Delete,
// function keys, Shift alone), which the box handles as usual; one or more characters,
// each with the code Windows would hand the handler; or an Alt chord, which belongs to the
// menu bar and is never a typed character.
enum class KeyPressKind { Editing, Characters, MenuChord };

// A character that has no Windows-1252 code; the translation refuses it.
inline constexpr int kNoWindowsCode = -1;

struct KeyPressCodes {
    KeyPressKind kind = KeyPressKind::Editing;
    QVarLengthArray<int, 4> codes;
};

KeyPressCodes keyPressCodes(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// The codes of text committed by an input method, one per character.
QVarLengthArray<int, 4> committedTextCodes(const QString& text);

} // namespace skribal

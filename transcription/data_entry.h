#pragma once

#include "app/form.h"
#include "transcription/key_size.h"

#include <QPointer>

#include <cstdint>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMessageBox;
class QPushButton;

namespace skribal {

class IndicatorDot;
class TranscriptionBox;

// The main window: the transcription box, the font list, the size buttons, the indicator
// dot and the menu bar.
//
// The road of one keystroke: the key event reaches TranscriptionBox::keyPressEvent, which
// turns it into the Windows-1252 code Windows would hand a key-press handler (keys that
// insert no character do their usual work; Alt chords belong to the menu bar). The code
// goes to Target_KeyPress by reference: it hides the dot and asks translateKey, which
// answers insert this code, send this sequence, or refuse. A sequence goes to the
// KeystrokeSender, whose characters come back later as key presses of their own; a
// refusal shows the message box. The box then inserts the code left, or nothing for 0.
class DataEntry : public Form {
    Q_OBJECT
public:
    DataEntry();

    // The size of key window last chosen; written by the key windows' magnify buttons.
    KeySize keysize;

    void form_load() override;
    void Form_QueryUnload() override;

    void PhoneticFont_Click();
    void Target_KeyPress(std::int16_t& KeyAscii);
    void increase_Click();
    void decrease_Click();
    void Form_Resize();
    void CopytoClipboard_Click();
    void ClearText_Click();
    void SymbolsKey_Click();
    void Instruct_Click();
    void About_Skribal_Click();
    void Exit_Click();

protected:
    // The client area's resizes run Form_Resize.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenuBar();
    // Applies a size the size buttons chose, if they chose one.
    void setTargetFontSize(std::optional<float> size);

    TranscriptionBox* Target;
    QComboBox* PhoneticFont;
    QPushButton* increase;
    QPushButton* decrease;
    IndicatorDot* Shape1;
    QLabel* Label2;
    // The refusal's message box while a key press waits for it.
    QPointer<QMessageBox> refusal_;
};

} // namespace skribal

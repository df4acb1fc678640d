#pragma once

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>

#include <cstdint>
#include <functional>

namespace skribal {

// The multi-line text box whose typed characters pass a key-press handler first. Each
// character a key press (or an input method) is about to insert reaches the handler as
// its Windows-1252 code; the box then inserts the code the handler left, or nothing for 0.
// Keys that insert no character do their usual work; paste and drop are not typing.
//
// A paste or drop that would make a run of more than kLongestUnbrokenRun characters with
// no place to break a line is refused with a message: the box wraps at word boundaries,
// and Qt lays out such a run in a time that grows with the square of its length (a run
// of a million characters takes minutes, at every change of its paragraph).
class TranscriptionBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using KeyPressHandler = std::function<void(std::int16_t& keyAscii)>;

    static constexpr qsizetype kLongestUnbrokenRun = 20'000;

    explicit TranscriptionBox(QWidget* parent = nullptr);

    void setKeyPressHandler(KeyPressHandler handler) { keyPressHandler_ = std::move(handler); }

    // Closes the refusal of a paste if one is waiting for OK, so that the paste ends before
    // the box is destroyed.
    void dismissRefusal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool makesTooLongARun(const QString& pasted) const;
    void typeCharacter(int code);
    void insertCode(std::int16_t code);

    KeyPressHandler keyPressHandler_;
    QPointer<QMessageBox> refusal_;
};

} // namespace skribal

/*
 * Tests the data entry window's Copy to Clipboard and Clear Text menu commands, and when the
 * widget held in `dot` is shown or hidden. init opens a fresh main window for each test, gives the
 * text box the focus and presets the clipboard to "held before", so a copy that never reached the
 * clipboard is visible; cleanup closes every form. Each copy is checked in two forms: the Unicode
 * text and the raw bytes that clipboardCodes reads under the windows-1252 MIME type. The dot tests
 * set the dot's starting state themselves and then compare the result with a table of events.
 */
#include "app/form_registry.h"
#include "common/windows1252.h"
#include "help/instructions.h"
#include "support/main_window_fixture.h"
#include "support/modal_closer.h"
#include "support/typed_keys.h"
#include "symbols_key/phon_sym.h"
#include "transcription/data_entry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using skribal::DataEntry;
namespace forms = skribal::forms;

namespace {

// MIME type for the code page bytes of a copy; copyReplacesAllTheClipboardHeld expects exactly
// this string and text/plain, and no other format.
const QString kWindows1252 = QStringLiteral("text/plain;charset=windows-1252");

// Gives an empty array both when the clipboard holds no data and when it lacks this format, so an
// absent format compares equal to an empty copy.
QByteArray clipboardCodes() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(kWindows1252) : QByteArray();
}

} // namespace

class TestCopyAndClear : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void dotLife_data();
    void dotLife();
    void copy_data();
    void copy();
    void copyTakesTheWholeTextNotTheSelection();
    void copyKeepsTypedLineBreaks();
    void dotStaysAsItWasWhenTheTextDoesNotArrive_data();
    void dotStaysAsItWasWhenTheTextDoesNotArrive();
    void copyTwiceKeepsTheSecondText();
    void clearLeavesTheClipboard();
    void copyAfterTheBoxWasEmptiedWithoutAKey();
    void copyKeepsEveryPastedCode_data();
    void copyKeepsEveryPastedCode();
    void copyKeepsEveryTypedCode();
    void copyReplacesAllTheClipboardHeld_data();
    void copyReplacesAllTheClipboardHeld();

private:
    // Triggers a menu action of the form, looked up by its object name, through the shared fixture
    // helper.
    void menu(const char* name) { skribal::test::triggerMenu(*form, name); }

    // Set by openMainWindow in each init; they point into forms that cleanup closes, so none of
    // them carries over from one test to the next.
    DataEntry* form = nullptr;
    QPlainTextEdit* target = nullptr;
    QWidget* dot = nullptr;
};

// When opening the window fails, the setup below is skipped so that the failure is reported
// instead of a null widget being used.
void TestCopyAndClear::init() {
    skribal::test::openMainWindow(form, target, dot);
    if (QTest::currentTestFailed())
        return;
    target->setFocus();
    // Any copy that really lands must replace this text, which lets tests tell a copy that arrived
    // from one that did not.
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
}

void TestCopyAndClear::cleanup() {
    skribal::test::closeAllForms();
}

// Builds two rows for each event, one with the dot shown first and one with it hidden first, and
// works out the visibility expected afterwards.
void TestCopyAndClear::dotLife_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("visibleBefore");
    QTest::addColumn<bool>("visibleAfter");

    // fromVisible is the expected state when the dot starts shown, and fromHidden when it starts
    // hidden; 1 means shown and 0 means hidden.
    const struct {
        const char* event;
        const char* text;
        int fromVisible; // -1: unchanged
        int fromHidden;
    } rows[] = {
        {"copy with text", "e", 1, 1},
        {"copy of an empty box", "", -1, -1},
        {"key press", "e", 0, 0},
        {"refused key press", "e", 0, 0},
        {"clear text", "e", 0, 0},
        {"text change without a key", "e", -1, -1},
        {"font choice", "e", -1, -1},
        {"increase", "e", -1, -1},
        {"decrease", "e", -1, -1},
        {"resize", "e", -1, -1},
        {"symbols key", "e", -1, -1},
        {"help instructions", "e", -1, -1},
        {"help about", "e", -1, -1},
        {"swap in the key window", "e", -1, -1},
        {"OK in the help window", "e", -1, -1},
    };
    for (const auto& row : rows) {
        for (const bool before : {true, false}) {
            const int after = before ? row.fromVisible : row.fromHidden;
            // Rows are named like "key press, dot hidden". For "key press" with before true, after
            // is 0, so the row expects false; for "font choice" with before false, after is -1, so
            // the row expects before, which is false.
            QTest::addRow("%s, dot %s", row.event, before ? "visible" : "hidden")
                << QString::fromLatin1(row.text) << QString::fromLatin1(row.event) << before
                << (after < 0 ? before : after == 1);
        }
    }
}

// Runs the event named in the row and then checks only the dot; an unknown name fails, so a
// misspelt table entry cannot pass unnoticed.
void TestCopyAndClear::dotLife() {
    QFETCH(QString, text);
    QFETCH(QString, event);
    QFETCH(bool, visibleBefore);
    QFETCH(bool, visibleAfter);

    target->setPlainText(text);
    dot->setVisible(visibleBefore);
    if (event == QLatin1String("copy with text") || event == QLatin1String("copy of an empty box"))
        menu("CopytoClipboard");
    else if (event == QLatin1String("key press"))
        QTest::keyClick(target, 'e');
    else if (event == QLatin1String("refused key press")) {
        // Only in this case must the key raise exactly one message with this text, which the
        // closer records.
        skribal::test::ModalCloser closer;
        QTest::keyClick(target, '1');
        QCOMPARE(closer.texts, QStringList{QStringLiteral("You cannot enter this symbol")});
    } else if (event == QLatin1String("clear text"))
        menu("ClearText");
    else if (event == QLatin1String("text change without a key"))
        target->setPlainText(QStringLiteral("changed"));
    else if (event == QLatin1String("font choice")) {
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the test emits it itself to stand in for that choice.
        auto* list = form->findChild<QComboBox*>(QStringLiteral("PhoneticFont"));
        list->setCurrentIndex(2);
        Q_EMIT list->activated(2);
    } else if (event == QLatin1String("increase") || event == QLatin1String("decrease"))
        QTest::mouseClick(form->findChild<QPushButton*>(event), Qt::LeftButton);
    else if (event == QLatin1String("resize"))
        form->resize(form->width() + 40, form->height() + 30);
    else if (event == QLatin1String("symbols key"))
        menu("SymbolsKey");
    else if (event == QLatin1String("help instructions"))
        menu("Instruct");
    else if (event == QLatin1String("help about"))
        menu("About_Skribal");
    else if (event == QLatin1String("swap in the key window")) {
        // Opens the symbols key window and then clicks its "magnify" button, so the dot is checked
        // after the key window is swapped.
        menu("SymbolsKey");
        QTest::mouseClick(
            forms::instance<skribal::PhonSym>().findChild<QAbstractButton*>("magnify"),
            Qt::LeftButton);
    } else if (event == QLatin1String("OK in the help window")) {
        // Opens the instructions window and closes it with its OK button; the dot must come
        // through both steps unchanged.
        menu("Instruct");
        QTest::mouseClick(
            forms::instance<skribal::Instructions>().findChild<QAbstractButton*>("CmdOK"),
            Qt::LeftButton);
    } else
        QFAIL("unknown event");
    // The same check serves every event, so each event is held to exactly one expected visibility
    // per starting state.
    QCOMPARE(dot->isVisible(), visibleAfter);
}

// Each row gives the box text, the bytes expected under the code page format and whether the dot
// shows afterwards. A lone "\n" becomes "\r\n" in bytes, while the text keeps it as "\n".
void TestCopyAndClear::copy_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<bool>("dotShown");

    // An empty copy leaves the dot as it was, and false here shows that init leaves the dot
    // hidden.
    QTest::newRow("empty box gives the empty string") << QString() << QByteArray() << false;
    QTest::newRow("blanks only are not empty")
        << QStringLiteral("   ") << QByteArray("   ") << true;
    QTest::newRow("a line break only is not empty, CR LF in the code page")
        << QStringLiteral("\n") << QByteArray("\r\n") << true;
    QTest::newRow("codes with no character and the tie bar")
        << QStringLiteral("\u0081\u0192\u008D") << QByteArray("\x81\x83\x8D") << true;
    QTest::newRow("a transcription")
        << QStringLiteral("A\u0192I e\u00CE\u00D5") << QByteArray("A\x83I e\xCE\xD5") << true;
}

// Also checks that copying leaves the box text as it was.
void TestCopyAndClear::copy() {
    QFETCH(QString, text);
    QFETCH(QByteArray, codes);
    QFETCH(bool, dotShown);

    target->setPlainText(text);
    menu("CopytoClipboard");
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(clipboardCodes(), codes);
    QCOMPARE(dot->isVisible(), dotShown);
    QCOMPARE(target->toPlainText(), text);
}

// Selects positions 1 to 3 ("bA"); the copy still takes "ebAd", and the selection must still be in
// place afterwards.
void TestCopyAndClear::copyTakesTheWholeTextNotTheSelection() {
    target->setPlainText(QStringLiteral("ebAd"));
    QTextCursor cursor = target->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    target->setTextCursor(cursor);
    menu("CopytoClipboard");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ebAd"));
    QCOMPARE(target->textCursor().selectedText(), QStringLiteral("bA"));
}

// Return typed into the box is read back as LF in the text and as CR LF in the code page bytes.
void TestCopyAndClear::copyKeepsTypedLineBreaks() {
    target->setFocus();
    QTest::keyClick(target, 'e');
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, 'i');
    menu("CopytoClipboard");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("e\ni"));
    QCOMPARE(clipboardCodes(), QByteArray("e\r\ni"));
}

void TestCopyAndClear::dotStaysAsItWasWhenTheTextDoesNotArrive_data() {
    QTest::addColumn<bool>("visibleBefore");
    QTest::newRow("dot hidden") << false;
    QTest::newRow("dot visible") << true;
}

// Another program takes the clipboard the moment the copy lands on it: the copy did not
// arrive, so the dot says nothing new.
void TestCopyAndClear::dotStaysAsItWasWhenTheTextDoesNotArrive() {
    QFETCH(bool, visibleBefore);
    target->setPlainText(QStringLiteral("eb"));
    dot->setVisible(visibleBefore);
    QClipboard* clipboard = QGuiApplication::clipboard();
    bool taken = false;
    // Replaces the clipboard only once and only on seeing the copied text; the flag stops the
    // handler's own setText, which emits dataChanged again, from triggering it a second time.
    const auto connection = connect(clipboard, &QClipboard::dataChanged, this, [&] {
        if (!taken && clipboard->text() == QLatin1String("eb")) {
            taken = true;
            clipboard->setText(QStringLiteral("theirs"));
        }
    });
    menu("CopytoClipboard");
    // Disconnected before the checks because the handler captures locals by reference and must not
    // run after they are gone.
    disconnect(connection);
    QVERIFY2(taken, "the copy reached the clipboard and was replaced");
    QCOMPARE(clipboard->text(), QStringLiteral("theirs"));
    QCOMPARE(dot->isVisible(), visibleBefore);
}

// A second copy replaces the first, and the dot stays shown.
void TestCopyAndClear::copyTwiceKeepsTheSecondText() {
    target->setPlainText(QStringLiteral("first"));
    menu("CopytoClipboard");
    target->setPlainText(QStringLiteral("second"));
    menu("CopytoClipboard");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("second"));
    QVERIFY(dot->isVisible());
}

// Clear Text empties the box and hides the dot but does not touch the clipboard.
void TestCopyAndClear::clearLeavesTheClipboard() {
    target->setPlainText(QStringLiteral("kept"));
    menu("CopytoClipboard");
    menu("ClearText");
    QVERIFY(target->toPlainText().isEmpty());
    QVERIFY(!dot->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    // A further copy empties the clipboard and leaves the dot hidden.
    menu("CopytoClipboard");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QVERIFY(!dot->isVisible());
    // Clear Text on an empty box.
    menu("ClearText");
    QVERIFY(target->toPlainText().isEmpty());
    QVERIFY(!dot->isVisible());
}

// The first copy shows the dot, and emptying the box without a key leaves it shown, so the empty
// copy that follows keeps it visible while writing empty text and empty bytes.
void TestCopyAndClear::copyAfterTheBoxWasEmptiedWithoutAKey() {
    target->setPlainText(QStringLiteral("x"));
    menu("CopytoClipboard");
    target->setPlainText(QString());
    menu("CopytoClipboard");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QCOMPARE(clipboardCodes(), QByteArray());
    QVERIFY(dot->isVisible());
}

// For each of the 256 codes, pastes "e", that code's character and "i". CR and LF become a line
// break in the box, so their rows expect "e\ni" in the text and "e\r\ni" in bytes.
void TestCopyAndClear::copyKeepsEveryPastedCode_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QByteArray>("codes");
    for (int code = 0; code < 256; ++code) {
        const QString ch(QChar(skribal::unicodeFromWindows1252(std::uint8_t(code))));
        QString copied = QStringLiteral("e") + ch + QStringLiteral("i");
        QByteArray codes = QByteArray("e") + char(code) + QByteArray("i");
        // The box holds a pasted CR or LF as a line break, which a copy gives as LF, and
        // as CR LF in the code page.
        if (code == '\r' || code == '\n') {
            copied = QStringLiteral("e\ni");
            codes = QByteArray("e\r\ni");
        }
        QTest::addRow("code %d", code)
            << QStringLiteral("e") + ch + QStringLiteral("i") << copied << codes;
    }
}

// Whatever code the box holds comes back from a copy as it is: U+00A0 (code 160) above
// all, which the fonts draw as a symbol and a plain-text conversion would make a blank.
void TestCopyAndClear::copyKeepsEveryPastedCode() {
    QFETCH(QString, pasted);
    QFETCH(QString, copied);
    QFETCH(QByteArray, codes);
    QGuiApplication::clipboard()->setText(pasted);
    // Ctrl+V arrives with the control character 22 as its text, which is 'v' - 'a' + 1, as a
    // keyboard delivers it.
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    // characterCount includes the document's final block separator, so 4 means exactly one
    // character between "e" and "i"; for CR or LF, that one is the separator between the two
    // blocks.
    QCOMPARE(target->document()->characterCount(), 4);
    // Resets the clipboard so that the checks below see the copy and not the text that was pasted.
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    menu("CopytoClipboard");
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(clipboardCodes(), codes);
    QVERIFY(dot->isVisible());
}

// Every key that types a code, one after the other: the copy holds each code in its place.
void TestCopyAndClear::copyKeepsEveryTypedCode() {
    // Types each code from 32 to 255 that the key path accepts; typedOutcome gives the codes each
    // key must insert, which can be several, and refused codes are skipped so that no message is
    // expected.
    skribal::test::ModalCloser closer;
    QByteArray expected;
    for (int code = 32; code < 256; ++code) {
        const skribal::test::TypedOutcome outcome = skribal::test::typedOutcome(code);
        if (outcome.refused)
            continue;
        const QString text(QChar(skribal::unicodeFromWindows1252(std::uint8_t(code))));
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
        for (const int inserted : outcome.codes)
            expected.append(char(inserted));
    }
    // A final Return adds one line break, which the copy gives as two bytes, CR LF.
    QTest::keyClick(target, Qt::Key_Return);
    expected.append("\r\n");
    QVERIFY2(closer.texts.isEmpty(), "no key typed here is refused");
    menu("CopytoClipboard");
    QCOMPARE(clipboardCodes(), expected);
    // All other codes are one character per byte, and the final CR LF is two bytes for the one LF
    // character, so the text is exactly one shorter than the bytes.
    QCOMPARE(QGuiApplication::clipboard()->text().size(), expected.size() - 1);
}

void TestCopyAndClear::copyReplacesAllTheClipboardHeld_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a transcription") << QStringLiteral("eb");
    QTest::newRow("an empty box") << QString();
}

// Another program's content in every form it offered is gone after a copy, without the
// clipboard being cleared first.
void TestCopyAndClear::copyReplacesAllTheClipboardHeld() {
    QFETCH(QString, text);
    // Another program's content in three formats; setMimeData gives the clipboard ownership of
    // this object.
    auto* theirs = new QMimeData;
    theirs->setText(QStringLiteral("theirs"));
    theirs->setHtml(QStringLiteral("<b>theirs</b>"));
    theirs->setData(QStringLiteral("application/x-theirs"), "theirs");
    QGuiApplication::clipboard()->setMimeData(theirs);
    // Counts clipboard changes during the copy: exactly one shows the copy set its data in one
    // step, without clearing the clipboard first.
    int changes = 0;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto connection =
        connect(clipboard, &QClipboard::dataChanged, this, [&changes] { ++changes; });
    target->setPlainText(text);
    menu("CopytoClipboard");
    disconnect(connection);
    QCOMPARE(changes, 1);
    const QMimeData* held = clipboard->mimeData();
    QVERIFY(held);
    // Only the copy's two formats remain, for an empty box as for text, so none of the other
    // program's formats survive.
    QCOMPARE(held->formats(), (QStringList{QStringLiteral("text/plain"), kWindows1252}));
    QCOMPARE(held->text(), text);
}

QTEST_MAIN(TestCopyAndClear)
#include "tst_copy_and_clear.moc"

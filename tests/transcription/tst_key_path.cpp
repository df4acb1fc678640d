/*
 * Tests the way keys reach the text box: which keystrokes insert which code page codes, which are
 * refused with a message, when the dot is hidden, how sequences sent for one key keep their order,
 * and how input method events and pastes are handled. Keys are built as KeyStroke values by small
 * helpers and sent by type, which runs the event loop after each key. The box is read back as
 * windows-1252 codes through codesOf. ModalCloser records message boxes raised while it lives, and
 * tests compare what it gathered.
 */
#include "app/form_registry.h"
#include "common/windows1252.h"
#include "support/dot_watcher.h"
#include "support/main_window_fixture.h"
#include "support/modal_closer.h"
#include "transcription/data_entry.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using skribal::DataEntry;
using skribal::test::DotWatcher;
using skribal::test::ModalCloser;
namespace forms = skribal::forms;

namespace {

// One key as the keyboard delivers it: the key, the modifiers held, the text it types.
struct KeyStroke {
    // Key_unknown for characters that have no key of their own, such as one from another keyboard
    // layout.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
};
using KeyStrokes = QList<KeyStroke>;

// Lower-case letters map to Key_A to Key_Z, and upper case, space to '@' and backslash use their
// own value as the key code; anything else, such as '{', stays Key_unknown. An upper-case letter
// without Shift stands for Caps Lock.
KeyStroke character(char ch, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Qt::Key key = Qt::Key_unknown;
    if (ch >= 'a' && ch <= 'z')
        key = Qt::Key(Qt::Key_A + (ch - 'a'));
    else if ((ch >= 'A' && ch <= 'Z') || (ch >= ' ' && ch <= '@') || ch == '\\')
        key = Qt::Key(ch);
    return {key, modifiers, QString(QLatin1Char(ch))};
}

// The same character with Shift held, as in shifted('A') for Shift+A.
KeyStroke shifted(char ch) {
    return character(ch, Qt::ShiftModifier);
}

// For keys such as Return or Backspace, with the text the keyboard delivers for them, if any.
KeyStroke special(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  QString text = {}) {
    return {key, modifiers, text};
}

// Ctrl+letter as X11 delivers it: the letter's key and its control character.
KeyStroke control(char letter) {
    // The control character is letter - 'a' + 1, so 'v' gives 22 and 'z' gives 26.
    return {Qt::Key(Qt::Key_A + (letter - 'a')), Qt::ControlModifier,
            QString(QChar(letter - 'a' + 1))};
}

// A character typed on another layout has text but no Qt key and no modifiers.
KeyStroke layoutCharacter(const QString& text) {
    return {Qt::Key_unknown, {}, text};
}

// Goes by code point through toUcs4, so an emoji counts once; a character with no code page value
// gives -1.
QList<int> codesOf(const QString& text) {
    QList<int> codes;
    for (const char32_t ch : text.toUcs4()) {
        const auto code = skribal::windows1252FromUnicode(ch);
        codes.append(code ? *code : -1);
    }
    return codes;
}

// At the first key press the box receives, opens a window of its own and gives it the
// focus before the box handles the key, as a window popping up mid-typing would.
class FocusThief : public QObject {
public:
    // Filters the box's events for as long as the thief lives.
    explicit FocusThief(QWidget* box) { box->installEventFilter(this); }
    QLineEdit window;

protected:
    // Returns false so the box still handles the key after the focus has moved away; the window is
    // only made visible once, so only the first press steals the focus, and the focus is set only
    // if the window became active.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !window.isVisible()) {
            window.show();
            window.activateWindow();
            if (QTest::qWaitForWindowActive(&window))
                window.setFocus();
        }
        return false;
    }
};

} // namespace

// Lets KeyStrokes serve as a test data column.
Q_DECLARE_METATYPE(KeyStrokes)

class TestKeyPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void typing_data();
    void typing();
    void refusal_data();
    void refusal();
    void dotHiddenAtEveryPress_data();
    void dotHiddenAtEveryPress();
    void sequenceComesBeforeKeysQueuedBehindIt();
    void sequenceStaysWithItsBoxWhenAWindowTakesTheFocus();
    void inputMethodCommitsAreTyping();
    void inputMethodEventsAsQtAppliesThem_data();
    void inputMethodEventsAsQtAppliesThem();
    void pasteIsNotTranslated();
    void pasteWithoutTextChangesNothing_data();
    void pasteWithoutTextChangesNothing();
    void altChordsAreMenuKeys();

private:
    void type(const KeyStrokes& keys);
    // The box's text as code page codes, for comparison with expected lists.
    QList<int> boxCodes() const { return codesOf(target->toPlainText()); }

    DataEntry* form = nullptr;
    QPlainTextEdit* target = nullptr;
    QWidget* dot = nullptr;
};

// Waits for focus because focus can arrive only through the event loop.
void TestKeyPath::init() {
    skribal::test::openMainWindow(form, target, dot);
    if (QTest::currentTestFailed())
        return;
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
}

void TestKeyPath::cleanup() {
    skribal::test::closeAllForms();
}

// Sends each stroke as a press and release to the box.
void TestKeyPath::type(const KeyStrokes& keys) {
    for (const KeyStroke& stroke : keys) {
        QTest::sendKeyEvent(QTest::Click, target, stroke.key, stroke.text, stroke.modifiers);
        // Sent sequences arrive once control is back in the event loop, before the next key.
        QCoreApplication::processEvents();
    }
}

// Each row gives the keys and the codes the box must hold afterwards; one key can give several, as
// 'y' gives 114 then 220. The Caps Lock rows use character with an upper-case letter and no Shift
// and expect the same codes as the Shift rows.
void TestKeyPath::typing_data() {
    QTest::addColumn<KeyStrokes>("keys");
    QTest::addColumn<QList<int>>("codes");

    QTest::newRow("a gives script a") << KeyStrokes{character('a')} << QList<int>{65};
    QTest::newRow("Shift+A gives ash") << KeyStrokes{shifted('A')} << QList<int>{81};
    QTest::newRow("semicolon gives plain a") << KeyStrokes{character(';')} << QList<int>{97};
    QTest::newRow("accepted letters pass")
        << KeyStrokes{character('e'), shifted('E'), character('g'), shifted('N')}
        << QList<int>{101, 69, 103, 78};
    QTest::newRow("@ gives a code with no character")
        << KeyStrokes{shifted('@')} << QList<int>{129};
    QTest::newRow("O gives open o") << KeyStrokes{shifted('O')} << QList<int>{141};
    QTest::newRow("y sends r with a bar") << KeyStrokes{character('y')} << QList<int>{114, 220};
    QTest::newRow("3 sends hooked reversed e")
        << KeyStrokes{character('3')} << QList<int>{206, 213};
    QTest::newRow("Shift+C sends t esh") << KeyStrokes{shifted('C')} << QList<int>{116, 83};
    QTest::newRow("Caps Lock C sends t esh") << KeyStrokes{character('C')} << QList<int>{116, 83};
    QTest::newRow("Shift+J sends d ezh") << KeyStrokes{shifted('J')} << QList<int>{100, 90};
    QTest::newRow("Caps Lock J sends d ezh") << KeyStrokes{character('J')} << QList<int>{100, 90};
    QTest::newRow("Shift+Y sends a tie-barred diphthong")
        << KeyStrokes{shifted('Y')} << QList<int>{65, 131, 73};
    QTest::newRow("Caps Lock Y sends a tie-barred diphthong")
        << KeyStrokes{character('Y')} << QList<int>{65, 131, 73};
    QTest::newRow("Shift+W sends a tie-barred diphthong")
        << KeyStrokes{shifted('W')} << QList<int>{65, 131, 85};
    QTest::newRow("Caps Lock W sends a tie-barred diphthong")
        << KeyStrokes{character('W')} << QList<int>{65, 131, 85};
    QTest::newRow("backslash sends open o diphthong")
        << KeyStrokes{character('\\')} << QList<int>{141, 131, 73};
    QTest::newRow("sequences keep their place among typed keys")
        << KeyStrokes{character('e'), shifted('Y'), character('a')}
        << QList<int>{101, 65, 131, 73, 65};
    // Return sent with "\r" leaves a line break that reads back as code 10.
    QTest::newRow("Enter starts a new line")
        << KeyStrokes{character('e'), special(Qt::Key_Return, {}, QStringLiteral("\r")),
                      character('i')}
        << QList<int>{101, 10, 105};
    QTest::newRow("Backspace deletes")
        << KeyStrokes{character('e'), character('i'),
                      special(Qt::Key_Backspace, {}, QStringLiteral("\b"))}
        << QList<int>{101};
    QTest::newRow("arrows move without typing")
        << KeyStrokes{character('e'), character('i'), special(Qt::Key_Left), character('o')}
        << QList<int>{101, 111, 105};
    QTest::newRow("Delete deletes forward")
        << KeyStrokes{character('e'), character('i'), special(Qt::Key_Home),
                      special(Qt::Key_Delete, {}, QStringLiteral("\x7f"))}
        << QList<int>{105};
    // Ctrl+Z undoes the typed "e" and leaves the box empty.
    QTest::newRow("Ctrl+Z undoes") << KeyStrokes{character('e'), control('z')} << QList<int>{};
    QTest::newRow("Ctrl+X cuts the selection")
        << KeyStrokes{character('e'), character('i'), special(Qt::Key_Left, Qt::ShiftModifier),
                      control('x')}
        << QList<int>{101};
    QTest::newRow("a typed U-circumflex from another layout passes")
        << KeyStrokes{layoutCharacter(QStringLiteral("Û"))} << QList<int>{219};
    // AltGr is sent as the group switch modifier with "|" and is typed like any other key.
    QTest::newRow("AltGr characters are ordinary key presses")
        << KeyStrokes{{Qt::Key_unknown, Qt::GroupSwitchModifier, QStringLiteral("|")}}
        << QList<int>{124};
}

// The closer is in place before any key is sent, so a refusal in any row is caught.
void TestKeyPath::typing() {
    QFETCH(KeyStrokes, keys);
    QFETCH(QList<int>, codes);
    ModalCloser closer;
    type(keys);
    QCOMPARE(boxCodes(), codes);
    QVERIFY2(closer.texts.isEmpty(), "no key of this row is refused");
}

// Keys that must be refused; Tab and Ctrl+A are refused here and are not taken as a focus move or
// select all.
void TestKeyPath::refusal_data() {
    QTest::addColumn<KeyStrokes>("keys");
    QTest::newRow("digit 1") << KeyStrokes{character('1')};
    QTest::newRow("G") << KeyStrokes{shifted('G')};
    QTest::newRow("Tab is typed, not a focus move")
        << KeyStrokes{special(Qt::Key_Tab, {}, QStringLiteral("\t"))};
    QTest::newRow("Esc") << KeyStrokes{special(Qt::Key_Escape, {}, QStringLiteral("\x1b"))};
    QTest::newRow("Ctrl+Enter") << KeyStrokes{special(Qt::Key_Return, Qt::ControlModifier)};
    QTest::newRow("Ctrl+A") << KeyStrokes{control('a')};
    QTest::newRow("typed em dash") << KeyStrokes{layoutCharacter(QStringLiteral("—"))};
    QTest::newRow("e acute") << KeyStrokes{layoutCharacter(QStringLiteral("é"))};
    QTest::newRow("a macron has no Windows code")
        << KeyStrokes{layoutCharacter(QStringLiteral("ā"))};
    QTest::newRow("Greek alpha") << KeyStrokes{layoutCharacter(QStringLiteral("α"))};
    // The emoji takes two UTF-16 units but is one character, and it must raise one message, not
    // two.
    QTest::newRow("an emoji is one character")
        << KeyStrokes{layoutCharacter(QString::fromUtf8("\xF0\x9F\x98\x80"))};
}

// Exactly one message, with no icon and a single OK button, and the box stays empty.
void TestKeyPath::refusal() {
    QFETCH(KeyStrokes, keys);
    ModalCloser closer;
    type(keys);
    QCOMPARE(closer.texts, QStringList{QStringLiteral("You cannot enter this symbol")});
    QCOMPARE(closer.icons.value(0), QMessageBox::NoIcon);
    QCOMPARE(closer.buttonCounts.value(0), 1);
    QVERIFY(closer.okOnly.value(0));
    QVERIFY2(target->toPlainText().isEmpty(), "a refused key inserts nothing");
}

// presses is how many presses the box sees: Shift+Y counts 4, its own press plus the three keys it
// sends.
void TestKeyPath::dotHiddenAtEveryPress_data() {
    QTest::addColumn<KeyStrokes>("keys");
    QTest::addColumn<int>("presses");
    QTest::newRow("translated key") << KeyStrokes{character('a')} << 1;
    QTest::newRow("refused key") << KeyStrokes{character('1')} << 1;
    QTest::newRow("Y and the three keys it sends") << KeyStrokes{shifted('Y')} << 4;
    QTest::newRow("Backspace") << KeyStrokes{special(Qt::Key_Backspace)} << 1;
    QTest::newRow("Enter") << KeyStrokes{special(Qt::Key_Return)} << 1;
    QTest::newRow("Ctrl+C") << KeyStrokes{control('c')} << 1;
    QTest::newRow("Ctrl+V") << KeyStrokes{control('v')} << 1;
}

// The watcher must record as many times the dot was hidden after a press as there were presses.
void TestKeyPath::dotHiddenAtEveryPress() {
    QFETCH(KeyStrokes, keys);
    QFETCH(int, presses);
    ModalCloser closer;
    DotWatcher watcher(target, dot);
    type(keys);
    watcher.finish();
    QCOMPARE(watcher.presses, presses);
    QCOMPARE(watcher.hiddenAfter, presses);
}

// Keys the user typed quickly may already wait in the queue when a sequence is sent; the
// sequence still arrives first.
void TestKeyPath::sequenceComesBeforeKeysQueuedBehindIt() {
    // Four keys are sent with no event loop between them. The codes for Y already come before the
    // first b, and running the event loop afterwards adds nothing.
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Y, QStringLiteral("Y"), Qt::ShiftModifier);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_B, QStringLiteral("b"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Y, QStringLiteral("y"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_B, QStringLiteral("b"), Qt::NoModifier);
    QCOMPARE(boxCodes(), (QList<int>{65, 131, 73, 98, 114, 220, 98}));
    QCoreApplication::processEvents();
    QCOMPARE(boxCodes(), (QList<int>{65, 131, 73, 98, 114, 220, 98}));
}

// The three codes sent for Shift+Y still land in the box after another window takes the focus, and
// that window receives none of them.
void TestKeyPath::sequenceStaysWithItsBoxWhenAWindowTakesTheFocus() {
    FocusThief thief(target);
    type({shifted('Y')});
    QVERIFY2(thief.window.hasFocus(), "the other window took the focus");
    QCOMPARE(boxCodes(), (QList<int>{65, 131, 73}));
    QCOMPARE(thief.window.text(), QString());
}

// A composition is shown first, then "a;Y1" is committed: a gives 65, ; gives 97, Y gives 65, 131,
// 73, and 1 is refused with one message.
void TestKeyPath::inputMethodCommitsAreTyping() {
    ModalCloser closer;
    QInputMethodEvent composing(QStringLiteral("´"), {});
    QCoreApplication::sendEvent(target, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("a;Y1"));
    QCoreApplication::sendEvent(target, &commit);
    QCoreApplication::processEvents();
    QCOMPARE(boxCodes(), (QList<int>{65, 97, 65, 131, 73}));
    QCOMPARE(closer.texts.size(), 1);
}

// Each row is applied both to the box and to a plain QPlainTextEdit. bareCommit is what the
// translated commit inserts, so in the last row "a;" into the box matches "Aa" into the plain one.
void TestKeyPath::inputMethodEventsAsQtAppliesThem_data() {
    QTest::addColumn<QString>("before");    // '|' marks the cursor
    QTest::addColumn<QString>("composing"); // shown before the event
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replacementStart");
    QTest::addColumn<int>("replacementLength");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("bareCommit"); // what the commit inserts in the box

    const auto row = [](const char* name, const char* before, const char* composing,
                        const char* commit, int start, int length, const char* preedit,
                        const char* bareCommit) {
        QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(composing)
                            << QString::fromUtf8(commit) << start << length
                            << QString::fromUtf8(preedit) << QString::fromUtf8(bareCommit);
    };
    row("commit only", "bd|", "", "e", 0, 0, "", "e");
    row("commit ending a composition", "bd|o", "´", "e", 0, 0, "", "e");
    row("commit and a new composition", "bd|o", "´", "e", 0, 0, "´", "e");
    // A start of -2 and a length of 2 replace the two "o" before the cursor with "e".
    row("commit in place of the letters before the cursor", "bdoo|", "", "e", -2, 2, "", "e");
    row("commit in place of letters on both sides, then a composition", "bdo|ob", "", "ei", -1, 2,
        "n", "ei");
    row("an empty commit in place of a letter", "bdo|", "", "", -1, 1, "", "");
    row("composition only", "bd|o", "", "", 0, 0, "ne", "");
    row("the commit is translated as typing", "bdo|", "´", "a;", -1, 1, "´", "Aa");
}

// An input method's event changes the box as it changes Qt's own box: the commit first, in
// place of the event's range around the cursor, then the composition at the cursor. Only
// the committed characters differ, typed through the translation.
void TestKeyPath::inputMethodEventsAsQtAppliesThem() {
    QFETCH(QString, before);
    QFETCH(QString, composing);
    QFETCH(QString, commit);
    QFETCH(int, replacementStart);
    QFETCH(int, replacementLength);
    QFETCH(QString, preedit);
    QFETCH(QString, bareCommit);
    // A plain QPlainTextEdit handles the same event with Qt's own code and serves as the
    // reference.
    QPlainTextEdit bare;
    for (QPlainTextEdit* box : {target, &bare}) {
        box->setPlainText(QString(before).remove(u'|'));
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(int(before.indexOf(u'|')));
        box->setTextCursor(cursor);
        // Shows the earlier composition first, so the event below ends or replaces it as it would
        // for a user.
        QInputMethodEvent shown(composing, {});
        QCoreApplication::sendEvent(box, &shown);
        // The input method's cursor inside the composition, at its end.
        QInputMethodEvent event(preedit,
                                {{QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()}});
        // The box gets the raw commit and the reference gets its translation, so both should end
        // the same.
        event.setCommitString(box == target ? commit : bareCommit, replacementStart,
                              replacementLength);
        QCoreApplication::sendEvent(box, &event);
        QCoreApplication::processEvents();
    }
    // Text, cursor, composition text and position, and the input method's cursor must all match
    // the reference.
    QCOMPARE(target->toPlainText(), bare.toPlainText());
    QCOMPARE(target->textCursor().position(), bare.textCursor().position());
    const QTextLayout* ours = target->textCursor().block().layout();
    const QTextLayout* theirs = bare.textCursor().block().layout();
    QCOMPARE(ours->preeditAreaText(), preedit);
    QCOMPARE(ours->preeditAreaText(), theirs->preeditAreaText());
    QCOMPARE(ours->preeditAreaPosition(), theirs->preeditAreaPosition());
    QCOMPARE(target->inputMethodQuery(Qt::ImCursorPosition),
             bare.inputMethodQuery(Qt::ImCursorPosition));
}

// A paste inserts the clipboard text as it is, including "G", which is refused when typed, raises
// no message and hides the dot.
void TestKeyPath::pasteIsNotTranslated() {
    QGuiApplication::clipboard()->setText(QStringLiteral("aG{"));
    ModalCloser closer;
    dot->show();
    type({control('v')});
    QCOMPARE(target->toPlainText(), QStringLiteral("aG{"));
    QVERIFY(closer.texts.isEmpty());
    QVERIFY(!dot->isVisible());
}

void TestKeyPath::pasteWithoutTextChangesNothing_data() {
    QTest::addColumn<KeyStroke>("paste");
    QTest::addColumn<bool>("imageOnly");

    // An empty clipboard on X reads as data with no format at all.
    QTest::newRow("Ctrl+V, empty clipboard") << control('v') << false;
    QTest::newRow("Shift+Insert, empty clipboard")
        << special(Qt::Key_Insert, Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+V, only a picture") << control('v') << true;
}

// The clipboard takes ownership of the data. After the paste, "a" must land between "e" and "i",
// which shows the paste inserted nothing and left the cursor where it was.
void TestKeyPath::pasteWithoutTextChangesNothing() {
    QFETCH(KeyStroke, paste);
    QFETCH(bool, imageOnly);
    auto* data = new QMimeData;
    if (imageOnly)
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(data);
    ModalCloser closer;
    type({character('e'), character('i'), special(Qt::Key_Left)});
    type({paste});
    type({character('a')});
    QCOMPARE(boxCodes(), (QList<int>{101, 65, 105}));
    QVERIFY(closer.texts.isEmpty());
}

// Alt chords insert nothing and raise no message, even with '1', which is refused when typed
// alone.
void TestKeyPath::altChordsAreMenuKeys() {
    ModalCloser closer;
    type({character('q', Qt::AltModifier), character('1', Qt::AltModifier)});
    QVERIFY(target->toPlainText().isEmpty());
    QVERIFY(closer.texts.isEmpty());
}

QTEST_MAIN(TestKeyPath)
#include "tst_key_path.moc"

/*
 * Soak-tests the data-entry form's key handling by sending a long seeded stream of real key events
 * into its text box. After every block of presses it checks that the box holds exactly the codes a
 * running model predicts. Press records each key's Qt key, modifiers and text, along with the
 * codes it should insert. typingKeys and refusedKeys build the pools, and manyKeysArriveInOrder
 * draws from them at fixed shares. A ModalCloser records the message boxes that refusals raise,
 * and a DotWatcher counts the presses that reach the box; both totals are compared at the end.
 * init opens and focuses the window before the test, and cleanup closes all forms.
 */
#include "common/windows1252.h"
#include "support/dot_watcher.h"
#include "support/main_window_fixture.h"
#include "support/modal_closer.h"
#include "support/typed_keys.h"
#include "transcription/data_entry.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

#include <random>

using skribal::DataEntry;
using namespace skribal::test;

namespace {

// One key as the keyboard delivers it, and what it must give.
struct Press {
    // Codes appends the press's codes to the model and Backspace drops the model's last code.
    // Enter appends a newline. Refused leaves the model unchanged but counts one refusal, which
    // must match one recorded message box.
    enum Kind { Codes, Backspace, Enter, Refused };
    Press(Qt::Key key, Qt::KeyboardModifiers modifiers, QString text, Kind kind = Codes)
        : key(key), modifiers(modifiers), text(std::move(text)), kind(kind) {}

    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    Kind kind;
    QList<int> codes;  // inserted, for Codes
    // Extra presses the watcher should count beyond the one sent. typed sets it only when the
    // code's translation has more than one entry, and then to the number of codes inserted.
    int delivered = 0; // key presses a sequence sends back
};

// Lower-case letters share the upper-case key, since Qt::Key_A is 'A': 'c' gives Key_A + 2, which
// is Key_C. Codes 33..126 map to themselves. Space and codes from 127 up give Key_unknown, and the
// event's text carries the character.
Qt::Key keyFor(int code) {
    if (code >= 'a' && code <= 'z')
        return Qt::Key(Qt::Key_A + (code - 'a'));
    if (code > ' ' && code < 127) // Qt's keys for printable ASCII are their codes
        return Qt::Key(code);
    return Qt::Key_unknown;
}

// The text is the code's Unicode character through the Windows-1252 table. The expected codes are
// copied whether or not the outcome is refused.
Press typed(int code, Qt::KeyboardModifiers modifiers) {
    const TypedOutcome outcome = typedOutcome(code);
    Press press{keyFor(code), modifiers,
                QString(QChar(skribal::unicodeFromWindows1252(std::uint8_t(code))))};
    press.kind = outcome.refused ? Press::Refused : Press::Codes;
    press.codes = outcome.codes;
    if (translatedKeys().value(code).size() > 1)
        press.delivered = int(outcome.codes.size());
    return press;
}

// Every key that types a code: upper-case letters with Shift, the rest without, and the
// sequence letters also with Caps Lock (no Shift). y also with Caps Lock and Shift, which
// types a lower-case y with Shift held.
QList<Press> typingKeys() {
    QList<Press> keys;
    // Only codes 32..255 are drawn from here; Backspace and Enter are built separately in the
    // test.
    for (int code = 32; code < 256; ++code) {
        if (typedOutcome(code).refused)
            continue;
        // Only A..Z take Shift; every other code, accented capitals included, is sent without
        // modifiers.
        const bool upper = code >= 'A' && code <= 'Z';
        keys.append(typed(code, upper ? Qt::ShiftModifier : Qt::NoModifier));
    }
    // These codes appear again with different modifiers. typedKinds keys on text plus modifiers,
    // so each pool entry still counts once in the final size check.
    for (const int code : shiftedSequenceKeys())
        keys.append(typed(code, Qt::NoModifier));
    keys.append(typed('y', Qt::ShiftModifier));
    return keys;
}

// Ten fixed codes; G and X are sent with Shift as their capitals need. Tab follows as a raw key
// with no code.
QList<Press> refusedKeys() {
    QList<Press> keys;
    for (const int code :
         {int('1'), int('G'), int('X'), int('"'), int(','), int('{'), int('['), 0xE9, 0xFC, 0x97})
        keys.append(typed(code, code == 'G' || code == 'X' ? Qt::ShiftModifier : Qt::NoModifier));
    Press tab{Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), Press::Refused};
    keys.append(tab);
    return keys;
}

// A character outside the code page becomes -1, which no expected code equals, so it fails the
// block comparison.
QList<int> codesOf(const QPlainTextEdit& box) {
    QList<int> codes;
    for (const char32_t ch : boxText(box).toUcs4()) {
        const auto code = skribal::windows1252FromUnicode(ch);
        codes.append(code ? *code : -1);
    }
    return codes;
}

} // namespace

class TestKeySoak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void manyKeysArriveInOrder();

private:
    DataEntry* form = nullptr;
    QPlainTextEdit* target = nullptr;
    QWidget* dot = nullptr;
};

void TestKeySoak::init() {
    openMainWindow(form, target, dot);
    // If opening failed, the test is already marked failed and target may be unset, so focusing is
    // skipped.
    if (QTest::currentTestFailed())
        return;
    target->setFocus();
    // Retries until the box really holds focus before any key is sent.
    QTRY_VERIFY(target->hasFocus());
}

void TestKeySoak::cleanup() {
    closeAllForms();
}

// A long seeded run of mixed keys through the real key events; the box is compared with
// the expected codes every block of presses and then emptied, so that a fault shows near
// where it happened and the run stays quick.
void TestKeySoak::manyKeysArriveInOrder() {
    constexpr int kPresses = 100'000;
    constexpr int kBlock = 1'000;
    constexpr unsigned kSeed = 20261214;

    const QList<Press> typing = typingKeys();
    const QList<Press> refused = refusedKeys();
    const Press backspace{Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"),
                          Press::Backspace};
    const Press enter{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), Press::Enter};

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> share(0, 999);
    std::uniform_int_distribution<qsizetype> pickTyping(0, typing.size() - 1);
    std::uniform_int_distribution<qsizetype> pickRefused(0, refused.size() - 1);
    // roll is 0..999. 0..2 gives a refused key (0.3%), 3..69 Backspace (6.7%), 70..99 Enter (3%)
    // and 100..999 a typing key (90%). Over 100000 presses that is roughly 300 refusals.
    auto nextPress = [&]() -> const Press& {
        const int roll = share(random);
        if (roll < 3) // a refusal waits for its message box: a few in a thousand
            return refused[pickRefused(random)];
        if (roll < 70)
            return backspace;
        if (roll < 100)
            return enter;
        return typing[pickTyping(random)];
    };

    // Its texts list must end with one entry per refusal.
    ModalCloser closer(1);
    DotWatcher watcher(target, dot);
    QList<int> expected;
    int expectedPresses = 0;
    int refusals = 0;
    QSet<QString> typedKinds;
    QElapsedTimer clock;
    clock.start();

    for (int n = 1; n <= kPresses; ++n) {
        const Press& press = nextPress();
        QTest::sendKeyEvent(QTest::Click, target, press.key, press.text, press.modifiers);
        // Each press counts itself plus any extra presses its sequence sends back.
        expectedPresses += 1 + press.delivered;
        switch (press.kind) {
        case Press::Codes:
            expected += press.codes;
            typedKinds.insert(press.text + QString::number(press.modifiers.toInt()));
            break;
        case Press::Backspace:
            // Backspace on an empty box deletes nothing, so the model stays empty too.
            if (!expected.isEmpty())
                expected.removeLast();
            break;
        case Press::Enter:
            expected.append('\n');
            break;
        case Press::Refused:
            ++refusals;
            break;
        }
        if (n % kBlock == 0) {
            // Flushes queued events so the box reflects every press in the block before it is
            // read.
            QCoreApplication::processEvents();
            const QList<int> held = codesOf(*target);
            if (held != expected) {
                qsizetype at = 0;
                // at stops at the first mismatch or the shorter length. value(at, -1) then reports
                // -1 for whichever side has run out.
                while (at < held.size() && at < expected.size() && held[at] == expected[at])
                    ++at;
                QFAIL(qPrintable(QStringLiteral("block ending at press %1: first difference at "
                                                "code %2 of %3 (box %4, expected %5)")
                                     .arg(n)
                                     .arg(at)
                                     .arg(expected.size())
                                     .arg(held.value(at, -1))
                                     .arg(expected.value(at, -1))));
            }
            // Emptying both the box and the model makes each block independent and keeps the box
            // short.
            target->clear();
            expected.clear();
        }
    }
    watcher.finish();

    // Every typing entry must have been drawn at least once, with its own text and modifier pair.
    QCOMPARE(typedKinds.size(), typing.size());
    QCOMPARE(closer.texts.size(), refusals);
    // Guards against a seed that never takes the refusal path.
    QVERIFY(refusals > 0);
    QCOMPARE(watcher.presses, expectedPresses);
    QCOMPARE(watcher.hiddenAfter, expectedPresses);
    qInfo("%d key presses (%d refused, %d reaching the box in all) in %lld ms", kPresses, refusals,
          expectedPresses, static_cast<long long>(clock.elapsed()));
}

QTEST_MAIN(TestKeySoak)
#include "tst_key_soak.moc"

/*
 * Checks deliveredCharacters, which turns a key sequence containing {CAPSLOCK} presses, plus a
 * Shift flag, into the bytes the box receives, with no widget involved. The rows cover plain
 * letters, Shift on a lower-case letter, Caps Lock with and without Shift, codes above 127, a
 * sequence of Caps Lock presses alone, a brace that is not a Caps Lock press, and an empty
 * sequence.
 */
#include "platform/keystroke_sequence.h"

#include <QTest>

using skribal::deliveredCharacters;

class TestKeystrokeSequence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void delivered_data();
    void delivered();
};

void TestKeystrokeSequence::delivered_data() {
    QTest::addColumn<QByteArray>("sequence");
    QTest::addColumn<bool>("shiftHeld");
    QTest::addColumn<QByteArray>("arrives");

    // Used in two rows, with and without Shift, which both expect the same bytes.
    const QByteArray y = "{CAPSLOCK}A{CAPSLOCK}\x83I{CAPSLOCK}";
    QTest::newRow("letters as written without Shift")
        << QByteArray("r\xDC") << false << QByteArray("r\xDC");
    QTest::newRow("Shift makes a lower-case letter upper-case")
        << QByteArray("r") << true << QByteArray("R");
    QTest::newRow("Caps Lock with Shift gives lower case") << y << true << QByteArray("a\x83I");
    QTest::newRow("Caps Lock without Shift inverts an upper-case letter")
        << y << false << QByteArray("a\x83I");
    QTest::newRow("Caps Lock without Shift turns a lower-case letter upper-case")
        << QByteArray("{CAPSLOCK}t{CAPSLOCK}S{CAPSLOCK}") << false << QByteArray("TS");
    QTest::newRow("t esh with Shift")
        << QByteArray("{CAPSLOCK}t{CAPSLOCK}S{CAPSLOCK}") << true << QByteArray("tS");
    // Caps Lock and Shift together leave codes above 127 unchanged.
    QTest::newRow("codes above 127 keep their case")
        << QByteArray("{CAPSLOCK}\xCE{CAPSLOCK}\xD5{CAPSLOCK}") << true << QByteArray("\xCE\xD5");
    QTest::newRow("Caps Lock presses alone deliver nothing")
        << QByteArray("{CAPSLOCK}{CAPSLOCK}") << true << QByteArray();
    // Only the exact {CAPSLOCK} token counts as a press; "{CAPS}" passes through as six
    // characters.
    QTest::newRow("a brace that is no Caps Lock press is a character")
        << QByteArray("{CAPS}") << false << QByteArray("{CAPS}");
    QTest::newRow("empty") << QByteArray() << true << QByteArray();
}

void TestKeystrokeSequence::delivered() {
    QFETCH(QByteArray, sequence);
    QFETCH(bool, shiftHeld);
    QFETCH(QByteArray, arrives);
    // The view is built from data and size, so bytes above 127 and the exact length carry over.
    const auto characters =
        deliveredCharacters(std::string_view(sequence.constData(), sequence.size()), shiftHeld);
    // The result is copied into a QByteArray of its own size so it compares directly with the
    // expected bytes, the empty result included.
    QCOMPARE(
        QByteArray(reinterpret_cast<const char*>(characters.data()), qsizetype(characters.size())),
        arrives);
}

// No application object is created; the function is tested on its own.
QTEST_APPLESS_MAIN(TestKeystrokeSequence)
#include "tst_keystroke_sequence.moc"

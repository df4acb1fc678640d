/*
 * Checks translateKey against a hand-written expectation for every code from 0 to 0xFFFF, then
 * against named edge cases and refusals. tableKeys lists each typed code with its own entry.
 * expectationFor falls back to inserting the code unchanged when it is in acceptedCodes, and to
 * refusing otherwise. The data-driven slots single out individual codes, so a regression is
 * reported by row name rather than by number alone.
 */
#include "support/typed_keys.h"
#include "transcription/keystroke_translation.h"

#include <QTest>

#include <map>

using skribal::KeyAction;
using skribal::translateKey;

namespace {

// Expectations written out from the published key tables, independent of the program's
// own tables: what each typed code must become.
struct Expected {
    // code is read only for Insert and sequence only for SendSequence; the defaults 0 and "" stand
    // for the other actions.
    KeyAction action;
    int code = 0;
    const char* sequence = "";
};

const std::map<int, Expected>& tableKeys() {
    // Built once on first use and returned by reference, so the 65536-code loop does not rebuild
    // it. The sequence strings are compared byte for byte, and their escapes are raw bytes.
    static const std::map<int, Expected> keys = {
        {33, {KeyAction::Insert, 151}},
        {35, {KeyAction::Insert, 126}},
        {36, {KeyAction::Insert, 37}},
        {38, {KeyAction::Insert, 35}},
        {39, {KeyAction::Insert, 166}},
        {40, {KeyAction::Insert, 87}},
        {41, {KeyAction::Insert, 209}},
        {42, {KeyAction::Insert, 45}},
        {43, {KeyAction::Insert, 32}},
        {45, {KeyAction::Insert, 40}},
        {46, {KeyAction::Insert, 165}},
        {47, {KeyAction::Insert, 164}},
        {48, {KeyAction::Insert, 79}},
        {51, {KeyAction::SendSequence, 0, "{CAPSLOCK}\316{CAPSLOCK}\325{CAPSLOCK}"}},
        {56, {KeyAction::Insert, 123}},
        {58, {KeyAction::Insert, 249}},
        {59, {KeyAction::Insert, 97}},
        {60, {KeyAction::Insert, 43}},
        {61, {KeyAction::Insert, 218}},
        {62, {KeyAction::Insert, 170}},
        {63, {KeyAction::Insert, 47}},
        {64, {KeyAction::Insert, 129}},
        {65, {KeyAction::Insert, 81}},
        {66, {KeyAction::Insert, 66}},
        {67, {KeyAction::SendSequence, 0, "{CAPSLOCK}t{CAPSLOCK}S{CAPSLOCK}"}},
        {70, {KeyAction::Insert, 84}},
        {74, {KeyAction::SendSequence, 0, "{CAPSLOCK}d{CAPSLOCK}Z{CAPSLOCK}"}},
        {75, {KeyAction::Insert, 184}},
        {76, {KeyAction::Insert, 196}},
        {77, {KeyAction::Insert, 248}},
        {79, {KeyAction::Insert, 141}},
        {80, {KeyAction::Insert, 82}},
        {82, {KeyAction::Insert, 212}},
        {87, {KeyAction::SendSequence, 0, "{CAPSLOCK}A{CAPSLOCK}\203U{CAPSLOCK}"}},
        {89, {KeyAction::SendSequence, 0, "{CAPSLOCK}A{CAPSLOCK}\203I{CAPSLOCK}"}},
        {92, {KeyAction::SendSequence, 0, "{CAPSLOCK}\215{CAPSLOCK}\203I{CAPSLOCK}"}},
        {94, {KeyAction::Insert, 53}},
        {95, {KeyAction::Insert, 57}},
        {96, {KeyAction::Insert, 72}},
        {97, {KeyAction::Insert, 65}},
        {99, {KeyAction::Insert, 171}},
        {113, {KeyAction::Insert, 195}},
        {121, {KeyAction::SendSequence, 0, "r\334"}},
        {124, {KeyAction::Insert, 124}},
        {125, {KeyAction::Insert, 206}},
        {126, {KeyAction::Insert, 41}},
    };
    return keys;
}

// A table entry wins over acceptedCodes. For example, ';' (59) expects Insert 97, as the edge-case
// row also states.
Expected expectationFor(int code) {
    if (const auto it = tableKeys().find(code); it != tableKeys().end())
        return it->second;
    if (skribal::test::acceptedCodes().contains(code))
        return {KeyAction::Insert, code};
    // Everything else, including every code above 255, expects Refuse.
    return {KeyAction::Refuse};
}

// The "?" after the switch covers values outside the enum.
const char* actionName(KeyAction action) {
    switch (action) {
    case KeyAction::Insert:
        return "insert";
    case KeyAction::SendSequence:
        return "send";
    case KeyAction::Refuse:
        return "refuse";
    }
    return "?";
}

} // namespace

class TestKeystrokeTranslation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCodeMatchesTheKeyTables();
    void edgeCases_data();
    void edgeCases();
    void refusedCodes_data();
    void refusedCodes();
};

// Every 16-bit code, against the expectations above.
void TestKeystrokeTranslation::everyCodeMatchesTheKeyTables() {
    // Pins the sizes of both expectation sets at 46 table entries and 75 accepted codes. A change
    // to either shows here rather than as scattered per-code mismatches.
    QCOMPARE(tableKeys().size(), std::size_t(46));
    QCOMPARE(skribal::test::acceptedCodes().size(), 75);
    for (int code = 0; code <= 0xFFFF; ++code) {
        const Expected expected = expectationFor(code);
        const auto actual = translateKey(code);
        // Built for every code and shared by both QVERIFY2 checks.
        const QByteArray where = "code " + QByteArray::number(code) + ": expected " +
                                 actionName(expected.action) + " " +
                                 QByteArray::number(expected.code) + ", got " +
                                 actionName(actual.action) + " " + QByteArray::number(actual.code);
        QVERIFY2(actual.action == expected.action, where.constData());
        // The code is compared only for Insert; a refusal's code is not checked.
        if (expected.action == KeyAction::Insert)
            QVERIFY2(actual.code == expected.code, where.constData());
        // Compared through data and size, so bytes above 127 in a sequence compare exactly.
        if (expected.action == KeyAction::SendSequence)
            QCOMPARE(QByteArray(actual.sequence.data(), qsizetype(actual.sequence.size())),
                     QByteArray(expected.sequence));
    }
    // Negative codes lie outside the loop's range and must still be refused.
    QCOMPARE(translateKey(-1).action, KeyAction::Refuse);
}

// Each row must translate to Insert of the given code.
void TestKeystrokeTranslation::edgeCases_data() {
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("inserted");

    QTest::newRow("a gives script a") << int('a') << 65;
    QTest::newRow("A gives ash") << int('A') << 81;
    QTest::newRow("semicolon gives plain a") << int(';') << 97;
    QTest::newRow("B keeps its own code") << int('B') << 66;
    QTest::newRow("vertical bar keeps its own code") << int('|') << 124;
    // These rows pair a key that inserts code N with refusedCodes rows showing that typing N
    // itself is refused: 123, 248, 196 and 151.
    QTest::newRow("8 gives small capital R though { is refused") << int('8') << 123;
    QTest::newRow("M gives 248 though a typed o-slash is refused") << int('M') << 248;
    QTest::newRow("L gives 196 though a typed A-umlaut is refused") << int('L') << 196;
    QTest::newRow("! gives 151 though a typed em dash is refused") << int('!') << 151;
    // Two typed codes may insert the same code. '$' (36) inserts 37, and '%' (37) also inserts 37.
    QTest::newRow("% passes though $ gives the same code") << int('%') << 37;
    QTest::newRow("H passes though grave gives the same code") << int('H') << 72;
    QTest::newRow("Q passes though A gives the same code") << int('Q') << 81;
    QTest::newRow("T passes though F gives the same code") << int('T') << 84;
    QTest::newRow("space passes though + gives the same code") << int(' ') << 32;
    QTest::newRow("0 gives omission") << int('0') << 79;
    QTest::newRow("5 passes") << int('5') << 53;
    QTest::newRow("9 passes") << int('9') << 57;
    QTest::newRow("g passes by exact code") << int('g') << 103;
    // Control codes for Backspace, Enter and the clipboard and undo chords pass unchanged.
    QTest::newRow("Backspace passes") << 8 << 8;
    QTest::newRow("Enter passes") << 13 << 13;
    QTest::newRow("Ctrl+C passes") << 3 << 3;
    QTest::newRow("Ctrl+V passes") << 22 << 22;
    QTest::newRow("Ctrl+X passes") << 24 << 24;
    QTest::newRow("Ctrl+Z passes") << 26 << 26;
    QTest::newRow("typed U-circumflex passes") << 219 << 219;
    QTest::newRow("U-umlaut passes") << 220 << 220;
}

void TestKeystrokeTranslation::edgeCases() {
    QFETCH(int, typed);
    QFETCH(int, inserted);
    const auto result = translateKey(typed);
    QCOMPARE(result.action, KeyAction::Insert);
    // Cast to int so the comparison does not depend on the type of result.code.
    QCOMPARE(int(result.code), inserted);
}

// Each row must translate to Refuse.
void TestKeystrokeTranslation::refusedCodes_data() {
    QTest::addColumn<int>("typed");
    QTest::newRow("digit 1") << int('1');
    QTest::newRow("digit 2") << int('2');
    QTest::newRow("digit 4") << int('4');
    QTest::newRow("digit 6") << int('6');
    QTest::newRow("digit 7") << int('7');
    QTest::newRow("double quotation mark") << int('"');
    QTest::newRow("comma") << int(',');
    QTest::newRow("G is refused though g passes") << int('G');
    QTest::newRow("V") << int('V');
    QTest::newRow("X") << int('X');
    QTest::newRow("left square bracket") << int('[');
    QTest::newRow("right square bracket") << int(']');
    QTest::newRow("left curly bracket") << int('{');
    QTest::newRow("Ctrl+A") << 1;
    QTest::newRow("Tab") << 9;
    QTest::newRow("Ctrl+Enter") << 10;
    QTest::newRow("Esc") << 27;
    QTest::newRow("DEL") << 127;
    QTest::newRow("NUL") << 0;
    QTest::newRow("e acute") << 233;
    QTest::newRow("u umlaut") << 252;
    QTest::newRow("o slash") << 248;
    QTest::newRow("A umlaut") << 196;
    QTest::newRow("em dash") << 151;
    // 256 is the first code past one byte.
    QTest::newRow("a code the code page never gives") << 256;
}

void TestKeystrokeTranslation::refusedCodes() {
    QFETCH(int, typed);
    QCOMPARE(translateKey(typed).action, KeyAction::Refuse);
}

// No QApplication is created, because only translateKey is called and no widget is built.
QTEST_APPLESS_MAIN(TestKeystrokeTranslation)
#include "tst_keystroke_translation.moc"

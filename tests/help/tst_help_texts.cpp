/*
 * Checks the help and About texts returned by helpText() and aboutText() as plain strings, with no
 * widget involved. It tests their overall shape (lines joined by single carriage returns, counts,
 * allowed characters), the exact wording and length of each help line, and the indentation and
 * role of each About line. Every line-based test splits the text at '\r', so line N of a data row
 * is list index N - 1. The role patterns build on aboutAuthor(), escaped, so the author's name is
 * matched wherever it must appear without being written here.
 */
#include "help/help_texts.h"

#include <QRegularExpression>
#include <QTest>

using namespace skribal;

namespace {

// QString::split keeps empty parts by default, so an empty line between paragraphs shows up as an
// empty string; k carriage returns give k + 1 lines, for example 16 give the 17 help lines.
QStringList splitAtCarriageReturns(const QString& text) {
    return text.split(u'\r');
}

} // namespace

class TestHelpTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpText_isJoinedByLoneCarriageReturns();
    void helpText_lines_data();
    void helpText_lines();
    void aboutText_isJoinedByLoneCarriageReturns();
    void aboutText_lines_data();
    void aboutText_lines();
    void aboutText_roles_data();
    void aboutText_roles();
};

void TestHelpTexts::helpText_isJoinedByLoneCarriageReturns() {
    const QString text = helpText();
    // 649 is the 17 line lengths of helpText_lines_data (52 + 0 + 45 + ... + 41 = 633) plus the 16
    // separators.
    QCOMPARE(text.size(), 649);
    QCOMPARE(text.count(u'\r'), 16);
    QVERIFY(!text.contains(u'\n'));
    QVERIFY(!text.startsWith(u'\r'));
    QVERIFY(!text.endsWith(u'\r'));
    // An empty line between each two of the four paragraphs, and nowhere else.
    QCOMPARE(text.count(QStringLiteral("\r\r")), 3);
    // Rules out two empty lines in a row, which the count of pairs alone would not pin down.
    QVERIFY(!text.contains(QStringLiteral("\r\r\r")));
    // Every character except the separator must be printable ASCII, 32 to 126, so no tab, line
    // feed or non-ASCII character slips in; the failure message gives the offending code.
    for (QChar c : text)
        QVERIFY2(c == u'\r' || (c.unicode() >= 32 && c.unicode() < 127),
                 qPrintable(QStringLiteral("unexpected character %1").arg(c.unicode())));
}

void TestHelpTexts::helpText_lines_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    auto row = [](int line, const char* text, int length) {
        QTest::addRow("line %d", line) << line << QString::fromLatin1(text) << length;
    };
    row(1, "o  Type your phonetic transcription in the text box.", 52);
    row(2, "", 0);
    row(3, "o  If you don't know the keystroke to enter a", 45);
    row(4, "     particular phoneme or diacritic, click on", 46);
    row(5, "     Symbols Key. ", 18);
    row(6, "", 0);
    row(7, "o  To increase or decrease the size of the ", 43);
    row(8, "     phonetic font, click on the buttons at the top", 51);
    row(9, "     of the window.  To change the display font", 47);
    row(10, "     click on the pull-down font menu.", 38);
    row(11, "", 0);
    row(12, "o  To transfer your phonetic text to a document", 47);
    row(13, "     in another application, click Copy to Clipboard,", 53);
    row(14, "     then open your other application, position the", 51);
    row(15, "     cursor, and click Paste.  Select your phonetic", 51);
    row(16, "     text, then change the font to SIL DoulosIPA, ", 50);
    row(17, "     SIL ManuscriptIPA, or SIL SophiaIPA.", 41);
}

void TestHelpTexts::helpText_lines() {
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(int, length);

    const QStringList lines = splitAtCarriageReturns(helpText());
    // Checked in every row so that a wrong line count fails here before at() is called with an
    // index out of range.
    QCOMPARE(lines.size(), 17);
    const QString shown = lines.at(line - 1);
    QCOMPARE(shown, text);
    QCOMPARE(shown.size(), length);
    // Empty separator lines have no prefix to check.
    if (!shown.isEmpty()) {
        // A paragraph opens with a bullet; its further lines are indented by five blanks.
        QVERIFY(shown.startsWith(QStringLiteral("o  ")) ||
                (shown.startsWith(QStringLiteral("     ")) && shown.at(5) != u' '));
    }
}

void TestHelpTexts::aboutText_isJoinedByLoneCarriageReturns() {
    const QString text = aboutText();
    QCOMPARE(text.count(u'\r'), 10);
    QVERIFY(!text.contains(u'\n'));
    QVERIFY(!text.contains(u'\t'));
    QVERIFY(!text.startsWith(u'\r'));
    QVERIFY(!text.endsWith(u'\r'));
    const QStringList lines = splitAtCarriageReturns(text);
    QCOMPARE(lines.size(), 11);
    QVERIFY(lines.at(3).isEmpty());
    QCOMPARE(lines.at(4), QStringLiteral("Send correspondence regarding the program to:"));
}

void TestHelpTexts::aboutText_lines_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("indent");

    for (int line : {1, 2, 3, 5})
        QTest::addRow("line %d is not indented", line) << line << 0;
    for (int line = 6; line <= 11; ++line)
        QTest::addRow("line %d is indented by five blanks", line) << line << 5;
}

void TestHelpTexts::aboutText_lines() {
    QFETCH(int, line);
    QFETCH(int, indent);

    // value() gives an empty string for a missing line, so a text that is too short fails the size
    // check below instead of reading out of range.
    const QString text = splitAtCarriageReturns(aboutText()).value(line - 1);
    // Guarantees there is a character at index indent before at() reads it.
    QVERIFY(text.size() > indent);
    QCOMPARE(text.left(indent), QString(indent, u' '));
    QVERIFY2(text.at(indent) != u' ', qPrintable(text));
    QVERIFY2(!text.endsWith(u' '), qPrintable(text));
}

void TestHelpTexts::aboutText_roles_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("pattern");

    // Each line of the About text has its role: these patterns tell them apart, so a line
    // moved, merged or left out fails whatever the wording.
    const QString author = QRegularExpression::escape(aboutAuthor());
    QTest::newRow("1: notice of authorship, year and holder")
        << 1 << QStringLiteral("^Copyright \\(c\\) (19|20)\\d\\d ") + author + u'$';
    QTest::newRow("2: rights and terms of distribution")
        << 2 << QStringLiteral("^All rights reserved\\. .*\\bfree\\b.*\\.$");
    QTest::newRow("3: web site")
        << 3 << QStringLiteral("^Web site: (https?://)?[a-z0-9-]+(\\.[a-z0-9-]+)+(/\\S*)?$");
    QTest::newRow("6: the author's name and title")
        << 6 << QStringLiteral("^ {5}") + author + QStringLiteral(", [A-Za-z][A-Za-z ]*$");
    QTest::newRow("7: institution") << 7 << QStringLiteral("^ {5}[A-Za-z][A-Za-z .&'-]*$");
    QTest::newRow("8: department") << 8 << QStringLiteral("^ {5}[A-Za-z][A-Za-z .&'-]*$");
    QTest::newRow("9: post-office box") << 9 << QStringLiteral("^ {5}P\\.O\\. Box \\d+$");
    QTest::newRow("10: city, state and postal code")
        << 10
        << QStringLiteral("^ {5}[A-Za-z][A-Za-z .'-]*, [A-Za-z][A-Za-z .]* \\d{5}(-\\d{4})?$");
    QTest::newRow("11: e-mail address")
        << 11 << QStringLiteral("^ {5}E-mail: [a-z0-9._-]+@[a-z0-9-]+(\\.[a-z0-9-]+)+$");
}

void TestHelpTexts::aboutText_roles() {
    QFETCH(int, line);
    QFETCH(QString, pattern);
    const QString text = splitAtCarriageReturns(aboutText()).value(line - 1);
    // On failure the message shows both the line and the pattern it missed.
    QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(),
             qPrintable(QStringLiteral("\"%1\" does not match %2").arg(text, pattern)));
}

// No QApplication is created, since these tests only inspect strings.
QTEST_APPLESS_MAIN(TestHelpTexts)
#include "tst_help_texts.moc"

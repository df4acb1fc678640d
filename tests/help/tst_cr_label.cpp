/*
 * Qt Test suite for `CrLabel`, a label that shows lone carriage returns as line breaks.
 * `CrLabel::shownText` is tested as a pure mapping from stored text to shown text, while `text()`
 * must still return the stored text with its CRs. The rendering tests paint each label with a
 * white background and black text, then scan the image rows for runs that hold ink. Each run
 * stands for one drawn line, and their tops are compared against the line spacing. Wrapping and
 * the size hints are checked against font metrics, so the tests hold for any default font.
 */
#include "platform/cr_label.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace skribal;

namespace {

// The top row of each run of rows that hold ink, top to bottom: one per line of text drawn.
QList<int> inkedBandTops(const QImage& image, QRgb background) {
    QList<int> tops;
    // `inBand` remembers whether the previous row had ink; a band starts only on a change from
    // blank to inked. The inner scan stops at the first inked pixel of a row.
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixel(x, y) != background;
        if (inked && !inBand)
            tops.append(y);
        inBand = inked;
    }
    return tops;
}

int inkedBands(const QImage& image, QRgb background) {
    return int(inkedBandTops(image, background).size());
}

QImage rendered(CrLabel& label) {
    // Filling the background white and drawing text in black makes the background exactly
    // `qRgb(255,255,255)`, so any other pixel, antialiased ones included, counts as ink.
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    return label.grab().toImage();
}

} // namespace

class TestCrLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void shownText_data();
    void shownText();
    void text_keepsTheCarriageReturns();
    void drawsOneLinePerCarriageReturn_data();
    void drawsOneLinePerCarriageReturn();
    void wrapsAtBlanksToItsWidth();
    void sizeHints_countTheLines();
};

void TestCrLabel::cleanup() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Labels here live on the stack, so leaving a test destroys them. This check catches any
    // top-level widget left over.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestCrLabel::shownText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // CR maps to LF, CR LF collapses to one LF, and LF is kept, so LF CR becomes two breaks.
    // Blanks are kept as they are.
    QTest::newRow("a lone CR breaks the line") << "one\rtwo"
                                               << "one\ntwo";
    QTest::newRow("two CRs leave an empty line") << "one\r\rtwo"
                                                 << "one\n\ntwo";
    QTest::newRow("CR LF is one break") << "one\r\ntwo"
                                        << "one\ntwo";
    QTest::newRow("a lone LF stays a break") << "one\ntwo"
                                             << "one\ntwo";
    QTest::newRow("LF CR is two breaks") << "one\n\rtwo"
                                         << "one\n\ntwo";
    QTest::newRow("blanks around a break are kept") << "one \r  two"
                                                    << "one \n  two";
    QTest::newRow("CR at the very end") << "one\r"
                                        << "one\n";
    QTest::newRow("no break") << "one two"
                              << "one two";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCrLabel::shownText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(CrLabel::shownText(text), shown);
}

void TestCrLabel::text_keepsTheCarriageReturns() {
    const QString text = QStringLiteral("o  first\r\r     second \rthird");
    CrLabel label(text);
    QCOMPARE(label.text(), text);
    label.setText(QStringLiteral("a\rb"));
    QCOMPARE(label.text(), QStringLiteral("a\rb"));
    // Set through the base class, the text is drawn the same way.
    static_cast<QLabel&>(label).setText(text);
    QCOMPARE(label.text(), text);
}

void TestCrLabel::drawsOneLinePerCarriageReturn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("inkedLines");

    // The same word on every line, so that each line's ink starts at the same height.
    QTest::newRow("one line") << "Sk" << QList<int>{0};
    QTest::newRow("three lines") << "Sk\rSk\rSk" << QList<int>{0, 1, 2};
    QTest::newRow("CR LF counts once") << "Sk\r\nSk" << QList<int>{0, 1};
    QTest::newRow("two CRs leave an empty line") << "Sk\r\rSk" << QList<int>{0, 2};
    QTest::newRow("three CRs leave two") << "Sk\r\r\rSk" << QList<int>{0, 3};
    QTest::newRow("LF CR is two breaks") << "Sk\n\rSk" << QList<int>{0, 2};
    QTest::newRow("a leading CR leaves the first line empty") << "\rSk" << QList<int>{1};
    QTest::newRow("indented lines") << "   Sk\r     Sk\r     Sk" << QList<int>{0, 1, 2};
}

// Each lone CR starts a line on screen: the lines of ink fall one line spacing apart for
// each break between them, an empty line leaving a gap of two.
void TestCrLabel::drawsOneLinePerCarriageReturn() {
    QFETCH(QString, text);
    QFETCH(QList<int>, inkedLines);

    CrLabel label(text);
    label.resize(200, 160);
    const QList<int> tops = inkedBandTops(rendered(label), qRgb(255, 255, 255));
    QCOMPARE(tops.size(), inkedLines.size());
    const int spacing = label.fontMetrics().lineSpacing();
    const int firstTop = tops[0] - inkedLines[0] * spacing;
    QVERIFY2(firstTop >= 0 && firstTop < spacing, "the first line starts at the top");
    for (qsizetype i = 1; i < tops.size(); ++i) {
        // Each later band should start an exact number of spacings after the first, give or take
        // one pixel.
        const int expected = firstTop + inkedLines[i] * spacing;
        QVERIFY2(qAbs(tops[i] - expected) <= 1,
                 qPrintable(QStringLiteral("line %1 drawn at row %2, expected row %3")
                                .arg(inkedLines[i])
                                .arg(tops[i])
                                .arg(expected)));
    }
}

void TestCrLabel::wrapsAtBlanksToItsWidth() {
    const QString text = QStringLiteral("Sk ri bal Sk ri bal");
    CrLabel label(text);
    // This is the width of the whole text on one line. Ten pixels more must keep it to one band,
    // and half of it must force at least two.
    const int oneLine = label.fontMetrics().horizontalAdvance(text);
    label.resize(oneLine + 10, 120);
    QCOMPARE(inkedBands(rendered(label), qRgb(255, 255, 255)), 1);

    label.resize(oneLine / 2, 120);
    QVERIFY(inkedBands(rendered(label), qRgb(255, 255, 255)) >= 2);
    // Wrapping happens only on screen; no breaks are written into the stored text.
    QCOMPARE(label.text(), text);
}

void TestCrLabel::sizeHints_countTheLines() {
    CrLabel one(QStringLiteral("first line"));
    CrLabel three(QStringLiteral("first line\rsecond\rthird"));
    const int lineSpacing = one.fontMetrics().lineSpacing();

    // The widths match because "first line" is the widest line in both labels.
    QCOMPARE(three.sizeHint().width(), one.sizeHint().width());
    // Two extra lines add two line spacings; the 2 pixels of slack allow for rounding in the
    // layout.
    QVERIFY(three.sizeHint().height() >= one.sizeHint().height() + 2 * lineSpacing - 2);
    QVERIFY(three.heightForWidth(300) >= one.heightForWidth(300) + 2 * lineSpacing - 2);

    // Narrower than its longest word, the wrapped label still asks for that word's width.
    QVERIFY(three.minimumSizeHint().width() >=
            three.fontMetrics().horizontalAdvance(QStringLiteral("second")));
    QVERIFY(three.minimumSizeHint().width() < three.sizeHint().width());
}

QTEST_MAIN(TestCrLabel)
#include "tst_cr_label.moc"

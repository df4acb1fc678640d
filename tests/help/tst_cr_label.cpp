#include "platform/cr_label.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace skribal;

namespace {

// The runs of rows that hold ink, top to bottom: one per line of text drawn.
int inkedBands(const QImage& image, QRgb background) {
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixel(x, y) != background;
        if (inked && !inBand)
            ++bands;
        inBand = inked;
    }
    return bands;
}

QImage rendered(CrLabel& label) {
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
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestCrLabel::shownText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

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
    QTest::addColumn<int>("lines");

    QTest::newRow("one line") << "Skribal" << 1;
    QTest::newRow("three lines") << "Sk\rri\rbal" << 3;
    QTest::newRow("CR LF counts once") << "Sk\r\nri" << 2;
    QTest::newRow("an empty line between") << "Sk\r\rri" << 2;
    QTest::newRow("indented lines") << "o  Sk\r     ri\r     bal" << 3;
}

void TestCrLabel::drawsOneLinePerCarriageReturn() {
    QFETCH(QString, text);
    QFETCH(int, lines);

    CrLabel label(text);
    label.resize(200, 120);
    const QImage image = rendered(label);
    QCOMPARE(inkedBands(image, qRgb(255, 255, 255)), lines);
}

void TestCrLabel::wrapsAtBlanksToItsWidth() {
    const QString text = QStringLiteral("Sk ri bal Sk ri bal");
    CrLabel label(text);
    const int oneLine = label.fontMetrics().horizontalAdvance(text);
    label.resize(oneLine + 10, 120);
    QCOMPARE(inkedBands(rendered(label), qRgb(255, 255, 255)), 1);

    label.resize(oneLine / 2, 120);
    QVERIFY(inkedBands(rendered(label), qRgb(255, 255, 255)) >= 2);
    QCOMPARE(label.text(), text);
}

void TestCrLabel::sizeHints_countTheLines() {
    CrLabel one(QStringLiteral("first line"));
    CrLabel three(QStringLiteral("first line\rsecond\rthird"));
    const int lineSpacing = one.fontMetrics().lineSpacing();

    QCOMPARE(three.sizeHint().width(), one.sizeHint().width());
    QVERIFY(three.sizeHint().height() >= one.sizeHint().height() + 2 * lineSpacing - 2);
    QVERIFY(three.heightForWidth(300) >= one.heightForWidth(300) + 2 * lineSpacing - 2);

    // Narrower than its longest word, the wrapped label still asks for that word's width.
    QVERIFY(three.minimumSizeHint().width() >=
            three.fontMetrics().horizontalAdvance(QStringLiteral("second")));
    QVERIFY(three.minimumSizeHint().width() < three.sizeHint().width());
}

QTEST_MAIN(TestCrLabel)
#include "tst_cr_label.moc"

// The pixels of the key chart that are fixed: its sizes, where its lines lie and the
// colours of its cells; and the diphthongs' tie bars, whole inside their cells.

#include "symbols_key/key_chart.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace skribal;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kMagenta = qRgb(255, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kViolet = qRgb(128, 128, 255);
const QRgb kLightBlue = qRgb(128, 255, 255);

QList<int> blackColumns(const QImage& chart, int y) {
    QList<int> columns;
    for (int x = 0; x < chart.width(); ++x)
        if (chart.pixel(x, y) == kBlack)
            columns << x;
    return columns;
}

QList<int> blackRows(const QImage& chart, int x) {
    QList<int> rows;
    for (int y = 0; y < chart.height(); ++y)
        if (chart.pixel(x, y) == kBlack)
            rows << y;
    return rows;
}

// The pixels inside a cell of chart row `row` (1-based), between the vertical lines at x =
// `leftLine` and `rightLine`. The large chart has no line along its top.
QRect cellInside(const QImage& chart, int row, int leftLine, int rightLine) {
    QList<int> lines = blackRows(chart, 2);
    if (lines.first() != 0)
        lines.prepend(-1);
    return QRect(QPoint(leftLine + 1, lines[row - 1] + 1), QPoint(rightLine - 1, lines[row] - 1));
}

// Black text on a green cell: a pixel at least a quarter covered by ink.
bool inkOnGreen(const QImage& chart, int x, int y) {
    return qGreen(chart.pixel(x, y)) < 192;
}

// The ink pixels of `area` that touch `start` through ink, corners included.
QSet<QPoint> inkConnectedTo(const QImage& chart, const QRect& area, QPoint start) {
    QSet<QPoint> reached{start};
    QList<QPoint> open{start};
    while (!open.isEmpty()) {
        const QPoint at = open.takeLast();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint next = at + QPoint(dx, dy);
                if (area.contains(next) && !reached.contains(next) &&
                    inkOnGreen(chart, next.x(), next.y())) {
                    reached.insert(next);
                    open << next;
                }
            }
    }
    return reached;
}

} // namespace

class TestKeyChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizes_data() {
        QTest::addColumn<KeyChartSize>("size");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("small") << KeyChartSize::Small << QSize(229, 468);
        QTest::newRow("large") << KeyChartSize::Large << QSize(294, 667);
    }

    void sizes() {
        QFETCH(KeyChartSize, size);
        QFETCH(QSize, expected);
        QCOMPARE(keyChart(size).size(), expected);
    }

    // Followed down the key column's left margin, where no text stands, the lines under
    // the 25 rows lie every 18 or 19 px (small) or 26 or 27 px (large).
    void horizontalLines_data() {
        QTest::addColumn<KeyChartSize>("size");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shortStep");
        QTest::newRow("small, framed top and bottom")
            << KeyChartSize::Small << 0 << 467 << 26 << 18;
        QTest::newRow("large, open at the top") << KeyChartSize::Large << 26 << 666 << 25 << 26;
    }

    void horizontalLines() {
        QFETCH(KeyChartSize, size);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, count);
        QFETCH(int, shortStep);
        const QList<int> lines = blackRows(keyChart(size), 2);
        QCOMPARE(lines.size(), count);
        QCOMPARE(lines.first(), first);
        QCOMPARE(lines.last(), last);
        for (qsizetype index = 1; index < lines.size(); ++index) {
            const int step = lines[index] - lines[index - 1];
            QVERIFY2(
                step == shortStep || step == shortStep + 1,
                qPrintable(
                    QStringLiteral("line at %1 after %2").arg(lines[index]).arg(lines[index - 1])));
        }
    }

    // Along the pixel row just under a row's top line, the only black pixels are the
    // vertical lines: text never reaches the cells' top edge.
    void verticalLines_data() {
        QTest::addColumn<KeyChartSize>("size");
        QTest::addColumn<int>("y");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("small, row 1")
            << KeyChartSize::Small << 1 << QList<int>{0, 25, 52, 94, 124, 228};
        QTest::newRow("small, row 12")
            << KeyChartSize::Small << 206 << QList<int>{0, 25, 52, 94, 124, 228};
        QTest::newRow("small, row 23")
            << KeyChartSize::Small << 412 << QList<int>{0, 25, 52, 94, 124, 166, 196, 228};
        QTest::newRow("small, row 25")
            << KeyChartSize::Small << 449 << QList<int>{0, 25, 52, 94, 124, 166, 196, 228};
        QTest::newRow("large, row 1") << KeyChartSize::Large << 0 << QList<int>{25, 61, 118, 158};
        QTest::newRow("large, row 12")
            << KeyChartSize::Large << 293 << QList<int>{25, 61, 118, 158};
        QTest::newRow("large, row 23")
            << KeyChartSize::Large << 587 << QList<int>{25, 61, 118, 158, 215, 255};
        QTest::newRow("large, row 25")
            << KeyChartSize::Large << 640 << QList<int>{25, 61, 118, 158, 215, 255};
    }

    void verticalLines() {
        QFETCH(KeyChartSize, size);
        QFETCH(int, y);
        QFETCH(QList<int>, lines);
        QCOMPARE(blackColumns(keyChart(size), y), lines);
    }

    // A pixel inside a corner of each kind of cell, away from its text.
    void cellColours_data() {
        QTest::addColumn<KeyChartSize>("size");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("small key") << KeyChartSize::Small << QPoint(2, 2) << kMagenta;
        QTest::newRow("small symbol") << KeyChartSize::Small << QPoint(27, 2) << kGreen;
        QTest::newRow("small diacritic key") << KeyChartSize::Small << QPoint(54, 2) << kMagenta;
        QTest::newRow("small sample") << KeyChartSize::Small << QPoint(96, 2) << kGreen;
        QTest::newRow("small name") << KeyChartSize::Small << QPoint(226, 2) << kYellow;
        QTest::newRow("small extra key") << KeyChartSize::Small << QPoint(54, 414) << kViolet;
        QTest::newRow("small extra symbol") << KeyChartSize::Small << QPoint(96, 414) << kLightBlue;
        QTest::newRow("small second extra key")
            << KeyChartSize::Small << QPoint(126, 465) << kViolet;
        QTest::newRow("small second extra symbol")
            << KeyChartSize::Small << QPoint(194, 465) << kLightBlue;
        QTest::newRow("small empty rest") << KeyChartSize::Small << QPoint(198, 414) << kYellow;
        QTest::newRow("large key at the open top left")
            << KeyChartSize::Large << QPoint(0, 0) << kMagenta;
        QTest::newRow("large symbol") << KeyChartSize::Large << QPoint(26, 0) << kGreen;
        QTest::newRow("large name") << KeyChartSize::Large << QPoint(292, 0) << kYellow;
        QTest::newRow("large extra key") << KeyChartSize::Large << QPoint(62, 588) << kViolet;
        QTest::newRow("large second extra symbol")
            << KeyChartSize::Large << QPoint(254, 665) << kLightBlue;
        QTest::newRow("large empty rest") << KeyChartSize::Large << QPoint(256, 588) << kYellow;
        QTest::newRow("large last column, top") << KeyChartSize::Large << QPoint(293, 0) << kWhite;
        QTest::newRow("large last column, on the bottom line")
            << KeyChartSize::Large << QPoint(293, 666) << kWhite;
    }

    void cellColours() {
        QFETCH(KeyChartSize, size);
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        QCOMPARE(QColor(keyChart(size).pixel(at)), QColor(colour));
    }

    // The diphthongs stand under a tie bar. Read from the pixels of the symbol cell: the
    // letters are the band of ink rows at the bottom; above them, the tie is one piece of
    // ink reaching over both letters, and the cell's first pixel row is bare, so the cell's
    // edge cuts none of it.
    void diphthongsKeepTheirWholeTieBar_data() {
        QTest::addColumn<KeyChartSize>("size");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rightLine");
        QTest::newRow("small, Y") << KeyChartSize::Small << 14 << 52;
        QTest::newRow("small, W") << KeyChartSize::Small << 15 << 52;
        QTest::newRow("small, backslash") << KeyChartSize::Small << 16 << 52;
        QTest::newRow("large, Y") << KeyChartSize::Large << 14 << 61;
        QTest::newRow("large, W") << KeyChartSize::Large << 15 << 61;
        QTest::newRow("large, backslash") << KeyChartSize::Large << 16 << 61;
    }

    void diphthongsKeepTheirWholeTieBar() {
        QFETCH(KeyChartSize, size);
        QFETCH(int, row);
        QFETCH(int, rightLine);
        const QImage chart = keyChart(size);
        const QRect cell = cellInside(chart, row, 25, rightLine);
        for (int x = cell.left(); x <= cell.right(); ++x)
            QVERIFY2(chart.pixel(x, cell.top()) == kGreen,
                     qPrintable(QStringLiteral("ink at the top edge, x = %1").arg(x)));

        auto rowHasInk = [&](int y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (inkOnGreen(chart, x, y))
                    return true;
            return false;
        };
        int letterBottom = cell.bottom();
        while (letterBottom > cell.top() && !rowHasInk(letterBottom))
            --letterBottom;
        int letterTop = letterBottom;
        while (letterTop > cell.top() && rowHasInk(letterTop - 1))
            --letterTop;
        QRect letters;
        for (int y = letterTop; y <= letterBottom; ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (inkOnGreen(chart, x, y))
                    letters |= QRect(x, y, 1, 1);
        QVERIFY2(letters.height() >= 5, "no letters in the cell");

        const QRect above(cell.topLeft(), QPoint(cell.right(), letterTop - 1));
        QList<QPoint> tieInk;
        for (int y = above.top(); y <= above.bottom(); ++y)
            for (int x = above.left(); x <= above.right(); ++x)
                if (inkOnGreen(chart, x, y))
                    tieInk << QPoint(x, y);
        QVERIFY2(!tieInk.isEmpty(), "no ink above the letters");
        const QSet<QPoint> bar = inkConnectedTo(chart, above, tieInk.first());
        QVERIFY2(bar.size() == tieInk.size(),
                 qPrintable(QStringLiteral("the ink above the letters is in pieces: %1 of %2 "
                                           "pixels in one")
                                .arg(bar.size())
                                .arg(tieInk.size())));
        int barLeft = cell.right();
        int barRight = cell.left();
        for (const QPoint& at : bar) {
            barLeft = std::min(barLeft, at.x());
            barRight = std::max(barRight, at.x());
        }
        // Over both letters: at least over the middle half of their ink.
        QVERIFY2(barLeft <= letters.left() + letters.width() / 4 &&
                     barRight >= letters.right() - letters.width() / 4,
                 qPrintable(QStringLiteral("tie over x = %1..%2, letters over %3..%4")
                                .arg(barLeft)
                                .arg(barRight)
                                .arg(letters.left())
                                .arg(letters.right())));
    }
};

QTEST_MAIN(TestKeyChart)
#include "tst_key_chart.moc"

// The key chart looks the same whatever fonts the machine has: its symbols and samples
// come from the program's own font. Each chart is drawn by a copy of this program whose
// fontconfig knows only the fonts the test gives it.

#include "symbols_key/key_chart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace skribal;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kLightBlue = qRgb(128, 255, 255);

const char* const kDrawCharts = "--draw-charts";

// The places of the black lines along one pixel row or column; a chart without a line
// along its top or left edge gets one at -1, outside the picture.
QList<int> linesAcross(const QImage& chart, int fixed, bool alongColumn) {
    QList<int> lines;
    const int length = alongColumn ? chart.height() : chart.width();
    for (int at = 0; at < length; ++at)
        if ((alongColumn ? chart.pixel(fixed, at) : chart.pixel(at, fixed)) == kBlack)
            lines << at;
    if (lines.isEmpty() || lines.first() != 0)
        lines.prepend(-1);
    return lines;
}

// The cells that show symbols and samples: those on green or light blue.
QList<QRect> symbolCells(const QImage& chart) {
    QList<QRect> cells;
    const QList<int> rows = linesAcross(chart, 2, true);
    for (qsizetype row = 1; row < rows.size(); ++row) {
        const int top = rows[row - 1] + 1;
        const QList<int> columns = linesAcross(chart, top, false);
        for (qsizetype column = 1; column < columns.size(); ++column) {
            const QRect cell(QPoint(columns[column - 1] + 1, top),
                             QPoint(columns[column] - 1, rows[row] - 1));
            const QRgb ground = chart.pixel(cell.topLeft());
            if (ground == kGreen || ground == kLightBlue)
                cells << cell;
        }
    }
    return cells;
}

} // namespace

class TestKeyChartFonts : public QObject {
    Q_OBJECT

private:
    QTemporaryDir temp;

    // The chart of that size as drawn by a copy of this program under a fontconfig that
    // knows the font files `fonts` alone: no system or user configuration, and a cache
    // folder of its own.
    QImage chartDrawnWith(const QString& name, const QStringList& fonts, KeyChartSize size) {
        const QString root = temp.filePath(name);
        const QString fontDir = root + QStringLiteral("/fonts");
        const QString home = root + QStringLiteral("/home");
        if (!QDir().mkpath(fontDir) || !QDir().mkpath(home))
            return {};
        for (const QString& font : fonts)
            QFile::link(font, fontDir + QLatin1Char('/') + QFileInfo(font).fileName());
        QFile config(root + QStringLiteral("/fonts.conf"));
        if (!config.exists()) {
            if (!config.open(QIODevice::WriteOnly))
                return {};
            config.write(
                QStringLiteral("<?xml version=\"1.0\"?>\n"
                               "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                               "<fontconfig>\n"
                               "  <dir>%1</dir>\n"
                               "  <cachedir>%2/cache</cachedir>\n"
                               "</fontconfig>\n")
                    .arg(fontDir, root)
                    .toUtf8());
            config.close();
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& key : environment.keys())
            if (key.startsWith(QLatin1String("QT_")) || key.startsWith(QLatin1String("XDG_")) ||
                key.startsWith(QLatin1String("FONTCONFIG")))
                environment.remove(key);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kDrawCharts), root});
        if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            qWarning("%s", child.readAllStandardError().constData());
            return {};
        }
        return QImage(root + (size == KeyChartSize::Small ? QStringLiteral("/small.png")
                                                          : QStringLiteral("/large.png")))
            .convertToFormat(QImage::Format_RGB32);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(temp.isValid()); }

    // On a machine without the Unicode IPA font that the serif IPA font's design comes
    // from, the symbol and sample cells are the same, pixel for pixel, as on one with it.
    void symbolCellsAlikeWithAndWithoutDoulosSil_data() {
        QTest::addColumn<KeyChartSize>("size");
        QTest::newRow("small") << KeyChartSize::Small;
        QTest::newRow("large") << KeyChartSize::Large;
    }

    void symbolCellsAlikeWithAndWithoutDoulosSil() {
        QFETCH(KeyChartSize, size);
        const QString dejaVu = QStringLiteral(SKRIBAL_SYSTEM_FONTS "/dejavu/");
        const QStringList plain = {dejaVu + QStringLiteral("DejaVuSans.ttf"),
                                   dejaVu + QStringLiteral("DejaVuSans-Bold.ttf"),
                                   dejaVu + QStringLiteral("DejaVuSerif.ttf")};
        const QString doulos = QStringLiteral(SKRIBAL_SYSTEM_FONTS "/doulos/DoulosSIL-Regular.ttf");
        QVERIFY2(QFileInfo::exists(doulos), qPrintable(doulos));
        for (const QString& font : plain)
            QVERIFY2(QFileInfo::exists(font), qPrintable(font));

        const QImage without = chartDrawnWith(QStringLiteral("without"), plain, size);
        const QImage with =
            chartDrawnWith(QStringLiteral("with"), plain + QStringList{doulos}, size);
        QVERIFY(!without.isNull() && !with.isNull());
        QCOMPARE(with.size(), without.size());
        const QList<QRect> cells = symbolCells(without);
        // Rows 1 to 22 have a symbol and a sample; rows 23 to 25 three symbols.
        QCOMPARE(cells.size(), 22 * 2 + 3 * 3);
        QStringList differing;
        for (const QRect& cell : cells)
            if (with.copy(cell) != without.copy(cell))
                differing << QStringLiteral("(%1, %2)").arg(cell.x()).arg(cell.y());
        QVERIFY2(differing.isEmpty(),
                 qPrintable(QStringLiteral("cells at ") + differing.join(QStringLiteral(", "))));
    }
};

int main(int argc, char** argv) {
    // The copy run by the test: draws both charts into the folder named, and ends.
    if (argc == 3 && qstrcmp(argv[1], kDrawCharts) == 0) {
        QGuiApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        const bool saved =
            keyChart(KeyChartSize::Small).save(folder + QStringLiteral("/small.png")) &&
            keyChart(KeyChartSize::Large).save(folder + QStringLiteral("/large.png"));
        return saved ? 0 : 1;
    }
    QGuiApplication app(argc, argv);
    TestKeyChartFonts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_key_chart_fonts.moc"

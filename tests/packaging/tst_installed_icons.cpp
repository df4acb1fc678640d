// The installed application icon's files are the program's pencil, and the larger ones
// are drawn afresh at their size, not blown up from the 32 x 32 picture. The icon theme
// folder comes from SKRIBAL_ICON_THEME, the PNGs' sizes from SKRIBAL_ICON_SIZES (a list
// separated by commas), the icons' name from SKRIBAL_APP_ID.

#include "resources/pictures.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <cstdlib>

namespace {

QString iconPath(const QString& sizeFolder, const char* suffix) {
    return QStringLiteral("%1/%2/apps/%3.%4")
        .arg(qEnvironmentVariable("SKRIBAL_ICON_THEME"), sizeFolder, QStringLiteral(SKRIBAL_APP_ID),
             QLatin1String(suffix));
}

QString pngPath(int size) {
    return iconPath(QStringLiteral("%1x%1").arg(size), "png");
}

QString svgPath() {
    return iconPath(QStringLiteral("scalable"), "svg");
}

// The icon at size x size: a PNG as it is, the SVG drawn at that size.
QImage iconImage(const QString& path, int size) {
    if (!path.endsWith(QLatin1String(".svg")))
        return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QList<int> pngSizes() {
    QList<int> sizes;
    for (const QString& size : qEnvironmentVariable("SKRIBAL_ICON_SIZES").split(u','))
        sizes.append(size.toInt());
    return sizes;
}

QImage pencil() {
    return skribal::pencilPicture().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Mean difference per channel (0 to 255) between two images of one size.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(rowA[x]) - qRed(rowB[x])) +
                   std::abs(qGreen(rowA[x]) - qGreen(rowB[x])) +
                   std::abs(qBlue(rowA[x]) - qBlue(rowB[x])) +
                   std::abs(qAlpha(rowA[x]) - qAlpha(rowB[x]));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

// The pixels the picture only partly covers: its soft edges.
int softPixels(const QImage& image) {
    int soft = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            soft += alpha > 0 && alpha < 255;
        }
    }
    return soft;
}

} // namespace

class TestInstalledIcons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void showsThePencil_data();
    void showsThePencil();
    void largerSizesAreDrawnAfresh_data();
    void largerSizesAreDrawnAfresh();
    void comparisonTellsOtherPicturesApart();
};

void TestInstalledIcons::initTestCase() {
    QVERIFY2(QFileInfo(qEnvironmentVariable("SKRIBAL_ICON_THEME")).isDir(),
             "SKRIBAL_ICON_THEME names no folder");
    // The program's own size and larger ones.
    const QList<int> sizes = pngSizes();
    QVERIFY2(sizes.contains(32) && sizes.size() > 1 && !sizes.contains(0),
             "SKRIBAL_ICON_SIZES holds no sizes beside 32");
}

void TestInstalledIcons::showsThePencil_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    for (const int size : pngSizes())
        QTest::addRow("%dx%d PNG", size, size) << pngPath(size) << size;
    QTest::newRow("SVG drawn at 32") << svgPath() << 32;
    QTest::newRow("SVG drawn at 256") << svgPath() << 256;
}

// Brought down to 32 x 32, each icon is the program's pencil picture; the 32 x 32 PNG is
// that picture pixel for pixel.
void TestInstalledIcons::showsThePencil() {
    QFETCH(QString, path);
    QFETCH(int, size);
    const QImage icon = iconImage(path, size);
    QVERIFY2(!icon.isNull(), qPrintable(path + QStringLiteral(" is no picture")));
    QCOMPARE(icon.size(), QSize(size, size));
    if (size == 32 && path.endsWith(QLatin1String(".png"))) {
        QCOMPARE(icon, pencil());
        return;
    }
    const QImage small = icon.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double difference = meanDifference(small, pencil());
    QVERIFY2(difference < 4,
             qPrintable(QStringLiteral("differs from the pencil by %1 a channel").arg(difference)));
}

void TestInstalledIcons::largerSizesAreDrawnAfresh_data() {
    QTest::addColumn<int>("size");
    for (const int size : pngSizes()) {
        if (size > 32)
            QTest::addRow("%dx%d", size, size) << size;
    }
}

// Drawn at its size, an icon's edges stay about a pixel wide, so its soft pixels grow with
// the size; the 32 x 32 picture blown up to that size (smoothly, or by repeating pixels
// at a whole multiple) has them grow with the size's square.
void TestInstalledIcons::largerSizesAreDrawnAfresh() {
    QFETCH(int, size);
    const QImage icon = iconImage(pngPath(size), size);
    QVERIFY(!icon.isNull());
    const double bound = 1.8 * softPixels(pencil()) * size / 32;
    QVERIFY2(softPixels(icon) < bound,
             qPrintable(QStringLiteral("%1 soft pixels, a picture drawn at its size has under %2")
                            .arg(softPixels(icon))
                            .arg(bound)));
}

// The measures above are no looser than their task: another picture, the pencil turned
// round, or the pencil blown up, fails them.
void TestInstalledIcons::comparisonTellsOtherPicturesApart() {
    const QImage mirrored = pencil().mirrored(true, false);
    const QImage empty = [] {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }();
    QVERIFY(meanDifference(mirrored, pencil()) > 12);
    QVERIFY(meanDifference(empty, pencil()) > 12);
    const int soft = softPixels(pencil());
    QVERIFY(softPixels(pencil().scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)) >
            1.8 * soft * 48 / 32);
    QVERIFY(softPixels(pencil().scaled(64, 64)) > 1.8 * soft * 64 / 32);
}

QTEST_MAIN(TestInstalledIcons)
#include "tst_installed_icons.moc"

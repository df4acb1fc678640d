// Writes the application icon's files into a hicolor icon theme folder: the pencil as a
// PNG at each size asked for, each drawn afresh at its own size, and as an SVG.
//
//   skribal_pencil_icons <theme folder> <icon name> <size>...

#include "resources/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

bool writePng(const QString& theme, const QString& name, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(size / 32.0, size / 32.0);
    skribal::drawPencil(painter);
    painter.end();
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
    return QDir().mkpath(folder) && image.save(QStringLiteral("%1/%2.png").arg(folder, name));
}

bool writeSvg(const QString& theme, const QString& name) {
    const QString folder = theme + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(folder))
        return false;
    QSvgGenerator svg;
    svg.setFileName(QStringLiteral("%1/%2.svg").arg(folder, name));
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRect(0, 0, 32, 32));
    svg.setTitle(QStringLiteral("Skribal"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    skribal::drawPencil(painter);
    return painter.end();
}

} // namespace

int main(int argc, char* argv[]) {
    // Drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::fputs("usage: skribal_pencil_icons <theme folder> <icon name> <size>...\n", stderr);
        return 2;
    }
    const QString& theme = args[1];
    const QString& name = args[2];
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool number = false;
        const int size = args[i].toInt(&number);
        if (!number || size < 16 || !writePng(theme, name, size)) {
            std::fprintf(stderr, "skribal_pencil_icons: cannot write the %s px icon\n",
                         qPrintable(args[i]));
            return 1;
        }
    }
    if (!writeSvg(theme, name)) {
        std::fputs("skribal_pencil_icons: cannot write the SVG icon\n", stderr);
        return 1;
    }
    return 0;
}

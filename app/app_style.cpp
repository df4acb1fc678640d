/*
 * Gives the toolbar extension button of the Fusion and Windows styles an icon whose pictures are
 * read by the PNG reader alone. useStyleWithoutImagePlugins wraps the current style in a proxy.
 * The proxy's standardIcon catches only that one icon, finds which sizes of Qt's picture exist for
 * the layout direction, and passes their paths to a PngIconEngine. Every other standard icon comes
 * from the base style. The engine reads nothing until the icon is first drawn or measured, then
 * keeps the pixmaps in its own QIcon and forwards each such call to it.
 */
#include "app/app_style.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

namespace skribal {
namespace {

// An icon of PNG pictures read with the built-in PNG reader, and only once it is first
// drawn or asked about, as Qt reads the pictures of its own icons.
class PngIconEngine : public QIconEngine {
public:
    explicit PngIconEngine(QStringList files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The scale goes to the QIcon::pixmap overload that takes a device pixel ratio.
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Answers from the file list without reading it, so asking never loads a picture; a file that
    // later fails to read still counts here.
    bool isNull() override { return files_.isEmpty(); }
    // The copy carries read_ and icon_ along, so a copy made after the first read does not read
    // again.
    QIconEngine* clone() const override { return new PngIconEngine(*this); }

private:
    const QIcon& icon() {
        if (!read_) {
            // Set before the loop, so files that fail are not tried again; if all fail, the icon
            // stays empty and draws nothing.
            read_ = true;
            for (const QString& file : files_) {
                QImageReader reader(file, "png");
                // Without autodetection the reader asks no image format plugin.
                reader.setAutoDetectImageFormat(false);
                const QImage image = reader.read();
                if (!image.isNull())
                    icon_.addPixmap(QPixmap::fromImage(image));
            }
        }
        return icon_;
    }

    QStringList files_;
    bool read_ = false;
    QIcon icon_;
};

class StyleWithoutImagePlugins : public QProxyStyle {
public:
    explicit StyleWithoutImagePlugins(QStyle* base) : QProxyStyle(base) {
        // The proxy reports the same object name as the style it wraps.
        setObjectName(base->objectName());
    }

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (pixmap == SP_ToolBarHorizontalExtensionButton) {
            const Qt::LayoutDirection direction =
                option ? option->direction : QGuiApplication::layoutDirection();
            QStringList files = extensionPictures(direction == Qt::RightToLeft);
            // When none of the pictures exist, the base style's own icon is used instead.
            if (!files.isEmpty())
                return QIcon(new PngIconEngine(std::move(files)));
        }
        return QProxyStyle::standardIcon(pixmap, option, widget);
    }

private:
    // The pictures Qt's common style takes the icon from, in each size it has.
    static QStringList extensionPictures(bool rightToLeft) {
        const QString stem = rightToLeft
                                 ? QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                                  "toolbar-ext-h-rtl-%1.png")
                                 : QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                                  "toolbar-ext-h-%1.png");
        QStringList files;
        // For example, left to right with size 16 gives ".../toolbar-ext-h-16.png"; only sizes
        // whose file exists are kept.
        for (const int size : {8, 16, 32}) {
            if (QFile::exists(stem.arg(size)))
                files.append(stem.arg(size));
        }
        return files;
    }
};

} // namespace

void useStyleWithoutImagePlugins() {
    QStyle* style = QApplication::style();
    const QString name = style->name();
    // Any other style stays as it is, without a proxy.
    if (name != QLatin1String("fusion") && name != QLatin1String("windows"))
        return;
    // The proxy takes the style Qt chose (platform, -style, QT_STYLE_OVERRIDE) as its base.
    QApplication::setStyle(new StyleWithoutImagePlugins(style));
}

} // namespace skribal

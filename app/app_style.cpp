#include "app/app_style.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

namespace skribal {
namespace {

class StyleWithoutImagePlugins : public QProxyStyle {
public:
    explicit StyleWithoutImagePlugins(QStyle* base) : QProxyStyle(base) {
        setObjectName(base->objectName());
    }

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (pixmap == SP_ToolBarHorizontalExtensionButton) {
            const Qt::LayoutDirection direction =
                option ? option->direction : QGuiApplication::layoutDirection();
            const QIcon icon = extensionIcon(direction == Qt::RightToLeft);
            if (!icon.isNull())
                return icon;
        }
        return QProxyStyle::standardIcon(pixmap, option, widget);
    }

private:
    // The pictures Qt's common style takes the icon from, in each size it has.
    static QIcon extensionIcon(bool rightToLeft) {
        const QString stem = rightToLeft
                                 ? QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                                  "toolbar-ext-h-rtl-%1.png")
                                 : QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                                  "toolbar-ext-h-%1.png");
        QIcon icon;
        for (const int size : {8, 16, 32}) {
            QImageReader reader(stem.arg(size), "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
};

} // namespace

void useStyleWithoutImagePlugins() {
    QStyle* style = QApplication::style();
    const QString name = style->name();
    if (name != QLatin1String("fusion") && name != QLatin1String("windows"))
        return;
    // The proxy takes the style Qt chose (platform, -style, QT_STYLE_OVERRIDE) as its base.
    QApplication::setStyle(new StyleWithoutImagePlugins(style));
}

} // namespace skribal

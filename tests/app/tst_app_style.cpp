#include "app/app_style.h"
#include "support/main_window_fixture.h"

#include <QFile>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

using namespace skribal;

namespace {

// Whether an image format plugin (jpeg, gif, ico, svg, ...) is loaded into this process.
bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

QStyle* qtsOwnStyle() {
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    return proxy ? proxy->baseStyle() : nullptr;
}

} // namespace

class TestAppStyle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!imagePluginLoaded());
        const QString chosen = QApplication::style()->name();
        useStyleWithoutImagePlugins();
        QVERIFY(qtsOwnStyle());
        QCOMPARE(qtsOwnStyle()->name(), chosen);
    }

    // The main window, menu bar included, is built and painted without any image format
    // plugin; asking Qt's own style for the menu bar's icon loads them, which shows the
    // check would see them.
    void mainWindowLoadsNoImagePlugin() {
        DataEntry* form = nullptr;
        QPlainTextEdit* target = nullptr;
        QWidget* dot = nullptr;
        test::openMainWindow(form, target, dot);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!imagePluginLoaded());
        test::closeAllForms();

        qtsOwnStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(imagePluginLoaded());
    }

    // The menu bar's extension button shows what Qt's style gives it, in every size and in
    // either direction.
    void extensionIconAsQtsOwn_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void extensionIconAsQtsOwn() {
        QFETCH(Qt::LayoutDirection, direction);
        QGuiApplication::setLayoutDirection(direction);
        QMenuBar bar;
        auto* extension = bar.findChild<QToolButton*>();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(extension);
        const QIcon ours = extension->icon();
        QStyleOption option;
        option.direction = direction;
        const QIcon qts =
            qtsOwnStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        QVERIFY(!qts.availableSizes().isEmpty());
        QCOMPARE(ours.availableSizes(), qts.availableSizes());
        for (const QSize size : qts.availableSizes())
            QCOMPARE(ours.pixmap(size).toImage(), qts.pixmap(size).toImage());
    }

    void cleanupTestCase() { test::closeAllForms(); }
};

QTEST_MAIN(TestAppStyle)
#include "tst_app_style.moc"

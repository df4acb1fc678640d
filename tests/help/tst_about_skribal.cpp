/*
 * Qt Test suite for the About window, covering its declared window properties, control geometry,
 * text, focus order, the ways it closes, single-instance behaviour, centring on reopen, and the
 * banner and picture pixels. The window is reached through the form registry: `forms::Show`
 * displays it and `forms::instance` returns the object, so repeated calls give the same window
 * until it is closed or unloaded. `cleanup` runs after every test function and every data row. It
 * unloads the window and delivers deferred deletes, so each test starts with no top-level widgets.
 * Pixel checks compare the rendered banner and picture against `aboutBanner()` and
 * `aboutPicture()`.
 */
#include "app/form_registry.h"
#include "help/about_skribal.h"
#include "help/help_texts.h"
#include "resources/about_pictures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace skribal;

namespace {

// Shows the window through the registry and returns that same instance. If the window is not
// activated within `qWaitForWindowActive`'s default timeout, it only warns, so the later checks
// still run and report the real failure.
AboutSkribal& openAbout() {
    forms::Show<AboutSkribal>();
    AboutSkribal& window = forms::instance<AboutSkribal>();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("About window not active");
    return window;
}

// Finds a child by object name at any depth below the window. It returns null when the name or the
// type does not match, which `controls` checks with `QVERIFY(widget)`.
template <class W = QWidget> W* control(AboutSkribal& window, const char* name) {
    return window.findChild<W*>(QString::fromLatin1(name));
}

// Counts the top-level widgets that are About windows. This proves there is one after a repeated
// show and none once the window has been destroyed.
int aboutWindowCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<AboutSkribal*>(widget) != nullptr;
    return count;
}

// Delivers pending `deleteLater` requests, so a closed or unloaded window is actually destroyed
// before a `QPointer` or the top-level list is inspected.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Grey below 128 counts as ink. Black (0) is ink, while the banner's background grey of
// (192,192,192), with a grey value of 192, is not.
bool isInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

// The smallest rectangle that holds every dark pixel of the image.
QRect inkBounds(const QImage& image) {
    // Starts as a null `QRect`, and uniting a null rect with another yields the other. An image
    // with no ink therefore gives an empty rect, which `banner` rejects.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class TestAboutSkribal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void declaredWindow();
    void controls_data();
    void controls();
    void text_isInPlaceBeforeTheFirstShow();
    void focus_startsOnOkAndFollowsTheTabOrder();
    void closing_data();
    void closing();
    void showTwice_keepsOneWindowAndOneText();
    void reopening_buildsAfreshAndCentres();
    void banner_data();
    void banner();
    void pictures_stand_atTheirBoxesTopLeft();
};

void TestAboutSkribal::cleanup() {
    forms::Unload<AboutSkribal>();
    settle();
    // Every test must leave nothing behind; a lingering window would also make `aboutWindowCount`
    // wrong in later tests.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestAboutSkribal::declaredWindow() {
    AboutSkribal& window = openAbout();
    QCOMPARE(window.windowTitle(), QStringLiteral("About Skribal"));
    QVERIFY(!window.windowIcon().isNull());
    // The client area is checked apart from the outer window, whose size includes whatever the
    // client sits in.
    QCOMPARE(window.client()->size(), QSize(271, 291));

    // A fixed dialog: no taskbar entry, no minimise or maximise button, no resizing.
    QCOMPARE(window.windowType(), Qt::Dialog);
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes pin the window to its current size, so it cannot be resized.
    QCOMPARE(window.minimumSize(), window.size());
    QCOMPARE(window.maximumSize(), window.size());

    auto* ok = control<QPushButton>(window, "CmdOK");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    auto* author = control<QLabel>(window, "Label3");
    QCOMPARE(author->text(), aboutAuthor());
    QVERIFY(author->alignment().testFlag(Qt::AlignHCenter));
    // The name stands on one line: a second one would be cut off by the box.
    const int needed = author->heightForWidth(author->width());
    QVERIFY2(needed < 2 * author->fontMetrics().lineSpacing() && needed <= author->height(),
             qPrintable(QStringLiteral("%1 px high").arg(needed)));
}

void TestAboutSkribal::controls_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QRect>("geometry");

    // Rects are x, y, width, height in client-area coordinates, because each control's parent is
    // `client()`, as checked in `controls`.
    QTest::newRow("banner") << QByteArray("Picture3") << QRect(8, 5, 247, 41);
    QTest::newRow("picture") << QByteArray("Picture1") << QRect(8, 40, 89, 73);
    QTest::newRow("OK") << QByteArray("CmdOK") << QRect(200, 264, 60, 23);
    QTest::newRow("text") << QByteArray("Label1") << QRect(8, 136, 241, 153);
    QTest::newRow("author") << QByteArray("Label3") << QRect(8, 112, 89, 25);
}

void TestAboutSkribal::controls() {
    QFETCH(QByteArray, name);
    QFETCH(QRect, geometry);
    AboutSkribal& window = openAbout();
    QWidget* widget = control(window, name.constData());
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->parentWidget(), window.client());
}

void TestAboutSkribal::text_isInPlaceBeforeTheFirstShow() {
    // `instance` without `Show` must create the window hidden, so the text has to be set when the
    // window is built, not when it is first shown.
    AboutSkribal& window = forms::instance<AboutSkribal>();
    QVERIFY(!window.isVisible());
    auto* text = control<QLabel>(window, "Label1");
    QCOMPARE(text->text(), aboutText());

    openAbout();
    // The text breaks lines with lone CRs: 11 parts mean 10 CRs and no LF, and the fifth part
    // (index 4) is the correspondence line.
    const QStringList lines = text->text().split(u'\r');
    QCOMPARE(lines.size(), 11);
    QVERIFY(!text->text().contains(u'\n'));
    QCOMPARE(lines.at(4), QStringLiteral("Send correspondence regarding the program to:"));
}

void TestAboutSkribal::focus_startsOnOkAndFollowsTheTabOrder() {
    AboutSkribal& window = openAbout();
    QWidget* ok = control(window, "CmdOK");
    QCOMPARE(QApplication::focusWidget(), ok);

    // Tab cycles Picture1, Picture3, OK and back to Picture1. Backtab from Picture1 then returns
    // to OK.
    const QList<QWidget*> expected{control(window, "Picture1"), control(window, "Picture3"), ok,
                                   control(window, "Picture1")};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), ok);
}

void TestAboutSkribal::closing_data() {
    QTest::addColumn<QByteArray>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // Three keys on each of three focusable controls give nine rows, plus the two rows below.
    const QList<QByteArray> focusables{"CmdOK", "Picture1", "Picture3"};
    for (const QByteArray& focus : focusables) {
        QTest::addRow("Enter on %s", focus.constData())
            << focus << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("keypad Enter on %s", focus.constData())
            << focus << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::addRow("Esc on %s", focus.constData())
            << focus << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }
    // A key of 0 selects the non-keyboard paths: a non-empty focus means clicking OK, an empty one
    // means closing through the window.
    QTest::newRow("OK clicked") << QByteArray("CmdOK") << 0 << 0;
    QTest::newRow("close box") << QByteArray() << 0 << 0;
}

void TestAboutSkribal::closing() {
    QFETCH(QByteArray, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    AboutSkribal& window = openAbout();
    // The guarded pointer becomes null only once the window is deleted, which tells destruction
    // apart from mere hiding.
    QPointer<AboutSkribal> watched(&window);
    if (key != 0) {
        QWidget* target = control(window, focus.constData());
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    } else if (!focus.isEmpty()) {
        QTest::mouseClick(control(window, "CmdOK"), Qt::LeftButton);
    } else {
        QVERIFY(window.close());
    }

    // The registry forgets the window as soon as it closes, before the deferred delete is
    // delivered.
    QVERIFY(!forms::isLoaded<AboutSkribal>());
    settle();
    QVERIFY(watched.isNull());
    QCOMPARE(aboutWindowCount(), 0);
}

void TestAboutSkribal::showTwice_keepsOneWindowAndOneText() {
    AboutSkribal& first = openAbout();
    AboutSkribal& second = openAbout();
    // A second show returns the same instance, and its text is not appended to a second time.
    QCOMPARE(&second, &first);
    QCOMPARE(aboutWindowCount(), 1);
    QCOMPARE(control<QLabel>(first, "Label1")->text(), aboutText());
}

void TestAboutSkribal::reopening_buildsAfreshAndCentres() {
    AboutSkribal& first = openAbout();
    // The window is moved off-centre before closing. The reopened one must be built anew, centred
    // and focused on OK regardless of where the old one stood.
    first.move(first.pos() + QPoint(-41, 19));
    QVERIFY(first.close());
    settle();

    AboutSkribal& again = openAbout();
    QCOMPARE(control<QLabel>(again, "Label1")->text(), aboutText());
    // This is the offset between the frame's centre and the centre of the screen's available area;
    // each axis may be off by up to 3 pixels.
    const QPoint screenCentre = again.screen()->availableGeometry().center();
    const QPoint offCentre = again.frameGeometry().center() - screenCentre;
    // The window frame may not be known before the first show; allow its width.
    QVERIFY2(qAbs(offCentre.x()) <= 3 && qAbs(offCentre.y()) <= 3,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    QCOMPARE(QApplication::focusWidget(), control(again, "CmdOK"));
}

void TestAboutSkribal::banner_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("top");

    // Split between the two words: the name ends well before the middle, the version
    // begins after it. Bounds are ink pixels; antialiasing may smear one pixel.
    QTest::newRow("Skribal: 21 px high from x = 4") << QRect(0, 0, 121, 32) << 4 << -1 << 5;
    QTest::newRow("Version 2.0: 14 px high, 7 px short of the right")
        << QRect(121, 0, 121, 32) << -1 << 234 << 12;
}

void TestAboutSkribal::banner() {
    QFETCH(QRect, area);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, top);

    const QImage banner = aboutBanner().toImage();
    QCOMPARE(banner.size(), QSize(242, 32));
    // Each corner must be the background grey, so the words stay clear of the banner's edges.
    for (QPoint corner : {QPoint(0, 0), QPoint(241, 0), QPoint(0, 31), QPoint(241, 31)})
        QCOMPARE(QColor(banner.pixel(corner)), QColor(192, 192, 192));

    // Bounds are found in the area's own coordinates and translated back. For example, the
    // version's right edge compares against 234 in whole-banner coordinates, not 113.
    const QRect ink = inkBounds(banner.copy(area)).translated(area.topLeft());
    QVERIFY(!ink.isEmpty());
    if (left >= 0)
        QVERIFY2(qAbs(ink.left() - left) <= 1, qPrintable(QString::number(ink.left())));
    if (right >= 0)
        QVERIFY2(qAbs(ink.right() - right) <= 1, qPrintable(QString::number(ink.right())));
    QVERIFY2(qAbs(ink.top() - top) <= 1, qPrintable(QString::number(ink.top())));
    // Both words stand on the baseline 6 pixels above the bottom edge.
    QVERIFY2(qAbs(ink.bottom() - 25) <= 1, qPrintable(QString::number(ink.bottom())));
}

void TestAboutSkribal::pictures_stand_atTheirBoxesTopLeft() {
    AboutSkribal& window = openAbout();

    // Both images are converted to RGB32 so that a difference only in pixel format does not fail
    // the comparison.
    const QImage banner = aboutBanner().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shownBanner = control(window, "Picture3")->grab().toImage();
    // Only the top-left 242×32 of the grab is compared, so the banner must be drawn unscaled at
    // the box's top-left.
    QCOMPARE(shownBanner.copy(0, 0, 242, 32).convertToFormat(QImage::Format_RGB32), banner);

    auto* picture = control<QLabel>(window, "Picture1");
    // A 2-pixel frame puts the picture at (2,2). The 85×67 picture plus 2+2 on each axis gives
    // 89×71, inside the 89×73 box.
    QCOMPARE(picture->frameWidth(), 2);
    QCOMPARE(aboutPicture().size(), QSize(85, 67));
    const QImage drawn = aboutPicture().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shownPicture = picture->grab().toImage();
    QCOMPARE(shownPicture.copy(2, 2, 85, 67).convertToFormat(QImage::Format_RGB32), drawn);
}

QTEST_MAIN(TestAboutSkribal)
#include "tst_about_skribal.moc"

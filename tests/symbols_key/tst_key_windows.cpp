// The two key windows: their declared look, and the magnify button that swaps one for
// the other and records the size chosen in the main window's keysize.

#include "app/form_registry.h"
#include "resources/key_pictures.h"
#include "symbols_key/key_chart.h"
#include "symbols_key/phon_sym.h"
#include "symbols_key/phon_sym_large.h"
#include "transcription/data_entry.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace skribal;

namespace {

// Sizes are plain ints, 0 for the small window and 1 for the large, so `1 - size` names the other
// window and a size can be compared straight with `keysize().value()`.
constexpr int kSmall = 0;
constexpr int kLarge = 1;

// The hint is 279 characters long; `hintText` checks that count before comparing it with the
// label's text.
const QString kHint = QStringLiteral(
    "Type the character on the left (purple or violet column) to enter the symbol on the "
    "right (green or blue column). Hold down the {Shift} key as needed. All symbols not shown "
    "are entered as lower case letters on the keyboard. Diphthongs not shown are entered as "
    "vowels in sequence.");

// The default instance of the key window of that size, loaded hidden if need be.
Form& keyWindow(int size) {
    if (size == kSmall)
        return forms::instance<PhonSym>();
    return forms::instance<PhonSymLarge>();
}

// Asked through `isLoaded` rather than `keyWindow`, since `keyWindow` loads a missing window, and
// the tests call this to find a window unloaded.
bool keyWindowLoaded(int size) {
    return size == kSmall ? forms::isLoaded<PhonSym>() : forms::isLoaded<PhonSymLarge>();
}

// The window is loaded first if need be, then shown; the same form is returned, so a caller can
// chain `magnifyOf` or wait on it.
Form& showKeyWindow(int size) {
    Form& form = keyWindow(size);
    forms::show(form);
    return form;
}

// The screen point where each window's client area should start: (10, 29) for the small and (3,
// 22) for the large. After a swap the shown window must sit here, whatever moves came before.
QPoint declaredClientPlace(int size) {
    return size == kSmall ? QPoint(10, 29) : QPoint(3, 22);
}

// The client area's own origin mapped to global coordinates, so the window frame's size does not
// matter.
QPoint clientOnScreen(const Form& form) {
    return form.client()->mapToGlobal(QPoint(0, 0));
}

// Found by object name; `findChild` gives null when no such button exists, which
// `windowAsDeclared` checks before it reads the button.
QPushButton* magnifyOf(const Form& form) {
    return form.findChild<QPushButton*>(QStringLiteral("magnify"));
}

// The keysize lives on the main window, so `forms::instance` loads that window if it is not
// already loaded; `init` loads it before each test.
KeySize& keysize() {
    return forms::instance<DataEntry>().keysize;
}

// `topLevelWidgets` lists hidden windows too, so this counts loaded windows of that class, shown
// or not. Each match adds the bool as 1; a clean swap leaves a count of 1 for one size and 0 for
// the other.
int windowsOfSize(int size) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += size == kSmall ? qobject_cast<PhonSym*>(widget) != nullptr
                                : qobject_cast<PhonSymLarge*>(widget) != nullptr;
    return count;
}

// Delivers every posted `DeferredDelete` event now. Objects passed to `deleteLater` are destroyed
// before the next check, so a `QPointer` to them reads null and `topLevelWidgets` no longer lists
// them.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test begins with the main window loaded and ends with every form unloaded, so no window,
// move or keysize carries over from one test to the next.
class TestKeyWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { forms::instance<DataEntry>(); }

    // The key windows are unloaded before the main window, and deletes are flushed before
    // counting, so a window awaiting deletion does not fail the checks that nothing is left.
    void cleanup() {
        forms::Unload<PhonSym>();
        forms::Unload<PhonSymLarge>();
        forms::Unload<DataEntry>();
        flushDeletes();
        QCOMPARE(forms::loadedCount(), 0);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void windowAsDeclared_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QString>("toolTip");
        // The small client area holds the 229 × 468 small chart; the large one, 403 × 681, holds
        // the 294 × 667 large chart.
        QTest::newRow("small") << kSmall << QSize(292, 473)
                               << QStringLiteral("increase size of key");
        QTest::newRow("large") << kLarge << QSize(403, 681) << QStringLiteral("reduce size of key");
    }

    void windowAsDeclared() {
        QFETCH(int, size);
        QFETCH(QSize, clientSize);
        QFETCH(QString, toolTip);
        Form& form = showKeyWindow(size);
        // The screen place is read only after the window is exposed, once it has been positioned.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Phonetic Symbols Key"));
        QCOMPARE(form.client()->size(), clientSize);
        QCOMPARE(clientOnScreen(form), declaredClientPlace(size));
        // A tool window: no taskbar entry. Fixed size, with the close box only.
        const Qt::WindowFlags flags = form.windowFlags();
        // The mask keeps only the window-type bits, so hint flags do not disturb the comparison.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(magnifyOf(form));
        QCOMPARE(magnifyOf(form)->toolTip(), toolTip);
        QCOMPARE(magnifyOf(form)->iconSize(), QSize(27, 27));
        QVERIFY(magnifyOf(form)->text().isEmpty());
    }

    void smallWindowCarriesTheDottedRingIcon() {
        // Both sides are converted to RGB32, so pixels are compared rather than image formats.
        const QImage icon = keyWindow(kSmall).windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.convertToFormat(QImage::Format_RGB32),
                 dottedRingPicture().toImage().convertToFormat(QImage::Format_RGB32));
    }

    void hintText_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<QPalette::ColorRole>("background");
        // The rows name palette roles, not colours; `hintFollowsTheColourScheme` then paints those
        // roles in colours of its own.
        QTest::newRow("small") << kSmall << 9.0 << QPalette::HighlightedText;
        QTest::newRow("large") << kLarge << 11.25 << QPalette::Midlight;
    }

    void hintText() {
        QFETCH(int, size);
        QFETCH(qreal, pointSize);
        QFETCH(QPalette::ColorRole, background);
        const auto* label = keyWindow(size).findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label);
        QCOMPARE(kHint.size(), 279);
        QCOMPARE(label->text(), kHint);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QVERIFY(label->wordWrap());
        QVERIFY(label->frameShape() != QFrame::NoFrame);
        QCOMPARE(label->font().family(), QStringLiteral("Arial Narrow"));
        QCOMPARE(label->font().pointSizeF(), pointSize);
        // `QFontInfo` reports the family actually matched, so this fails if a different font was
        // substituted for the one requested.
        QVERIFY2(QFontInfo(label->font()).family().contains(QStringLiteral("Narrow")),
                 qPrintable(QFontInfo(label->font()).family()));
        QCOMPARE(label->backgroundRole(), background);
        QCOMPARE(label->foregroundRole(), QPalette::Shadow);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    // The label paints with the desktop's colours of those roles, whatever they are.
    void hintFollowsTheColourScheme_data() { hintText_data(); }

    void hintFollowsTheColourScheme() {
        QFETCH(int, size);
        QFETCH(QPalette::ColorRole, background);
        Form& form = keyWindow(size);
        QPalette scheme = form.palette();
        // The palette is set on the form; the label takes it up from its parent, so red marks its
        // background and blue its text.
        scheme.setColor(background, QColor(255, 0, 0));
        scheme.setColor(QPalette::Shadow, QColor(0, 0, 255));
        form.setPalette(scheme);
        auto* label = form.findChild<QLabel*>(QStringLiteral("Label1"));
        const QImage painted = label->grab().toImage();
        const QRect inside = label->contentsRect();
        // The first line is set flush right, so the upper left corner is bare.
        QCOMPARE(painted.pixelColor(inside.topLeft() + QPoint(2, 2)), QColor(255, 0, 0));
        // Text drawn in blue over red: some pixels are mostly blue.
        int textPixels = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor colour = painted.pixelColor(x, y);
                // A pixel counts as text when it is mostly blue: anti-aliased edges mix in some
                // red, but the green channel stays at 0.
                textPixels += colour.blue() > 160 && colour.red() < 96 && colour.green() == 0;
            }
        QVERIFY(textPixels > 50);
    }

    void chartBoxShowsTheChartInsideItsBorder_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<KeyChartSize>("chartSize");
        QTest::newRow("small") << kSmall << KeyChartSize::Small;
        QTest::newRow("large") << kLarge << KeyChartSize::Large;
    }

    void chartBoxShowsTheChartInsideItsBorder() {
        QFETCH(int, size);
        QFETCH(KeyChartSize, chartSize);
        auto* box = keyWindow(size).findChild<QLabel*>(QStringLiteral("Picture1"));
        QVERIFY(box);
        const QImage chart = keyChart(chartSize).convertToFormat(QImage::Format_RGB32);
        const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint inside(box->contentsRect().topLeft());
        // A border pushes the contents inward, so the chart starts at a positive offset inside the
        // grab.
        QVERIFY(inside.x() > 0 && inside.y() > 0);
        QCOMPARE(shown.copy(QRect(inside, chart.size())), chart);
    }

    // White right of the chart box down to 667 px; the form's own colour below.
    void largeWindowBackdrop() {
        Form& form = showKeyWindow(kLarge);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage client = form.client()->grab().toImage();
        // The large chart is 667 px tall (rows 0 to 666), so row 666 is still white and row 667
        // shows the form's Midlight.
        QCOMPARE(client.pixelColor(320, 5), QColor(Qt::white));
        QCOMPARE(client.pixelColor(402, 666), QColor(Qt::white));
        QCOMPARE(client.pixel(402, 667), form.palette().color(QPalette::Midlight).rgb());
        QCOMPARE(client.pixel(350, 678), form.palette().color(QPalette::Midlight).rgb());
    }

    void magnifySwapsTheWindows_data() {
        QTest::addColumn<int>("from");
        QTest::newRow("small to large") << kSmall;
        QTest::newRow("large to small") << kLarge;
    }

    void magnifySwapsTheWindows() {
        QFETCH(int, from);
        // For example, from = 0 (small) gives to = 1 (large), and from = 1 gives to = 0.
        const int to = 1 - from;
        // Empty keysize here relies on `cleanup` having unloaded the main window after the
        // previous test.
        QVERIFY(keysize().isEmpty());
        // A `QPointer` turns null once the clicked window is destroyed, which is checked after the
        // deletes are flushed.
        QPointer<Form> clicked = &showKeyWindow(from);
        QTest::mouseClick(magnifyOf(*clicked), Qt::LeftButton);

        QVERIFY(keyWindowLoaded(to));
        Form& shown = keyWindow(to);
        QVERIFY(shown.isVisible());
        QCOMPARE(clientOnScreen(shown), declaredClientPlace(to));
        QVERIFY(!keysize().isEmpty());
        QCOMPARE(keysize().value(), to);
        QVERIFY(!keyWindowLoaded(from));
        QCOMPARE(forms::loadedCount(), 2); // the main window and the one key window
        flushDeletes();
        QVERIFY(clicked.isNull());
    }

    void movedWindowComesBackAtItsPlace_data() { magnifySwapsTheWindows_data(); }

    void movedWindowComesBackAtItsPlace() {
        QFETCH(int, from);
        Form& moved = showKeyWindow(from);
        // Moved by (200, 150), the client area no longer sits at its declared place.
        moved.move(moved.pos() + QPoint(200, 150));
        QVERIFY(clientOnScreen(moved) != declaredClientPlace(from));
        // Swapped out and straight back: the window that returns is at its declared place, not
        // where it was moved.
        QTest::mouseClick(magnifyOf(moved), Qt::LeftButton);
        QTest::mouseClick(magnifyOf(keyWindow(1 - from)), Qt::LeftButton);
        flushDeletes();

        QVERIFY(keyWindowLoaded(from));
        QCOMPARE(clientOnScreen(keyWindow(from)), declaredClientPlace(from));
        QCOMPARE(keysize().value(), from);
    }

    // A key window that is loaded but hidden is shown where it was, not built anew.
    void hiddenOtherWindowIsReused_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("small to a large window only loaded") << kSmall << false;
        QTest::newRow("small to a large window moved, then hidden") << kSmall << true;
        QTest::newRow("large to a small window only loaded") << kLarge << false;
        QTest::newRow("large to a small window moved, then hidden") << kLarge << true;
    }

    void hiddenOtherWindowIsReused() {
        QFETCH(int, from);
        QFETCH(bool, shownBefore);
        const int to = 1 - from;
        // Loaded but hidden here; with `shownBefore` set it is also shown, moved by (120, 80) and
        // hidden again.
        Form& hidden = keyWindow(to);
        if (shownBefore) {
            forms::show(hidden);
            QVERIFY(QTest::qWaitForWindowExposed(&hidden));
            hidden.move(hidden.pos() + QPoint(120, 80));
            hidden.hide();
        }
        const QPoint place = clientOnScreen(hidden);
        // The place differs from the declared one exactly when the window was moved before it was
        // hidden.
        QCOMPARE(place != declaredClientPlace(to), shownBefore);
        QVERIFY(!hidden.isVisible());

        QTest::mouseClick(magnifyOf(showKeyWindow(from)), Qt::LeftButton);
        flushDeletes();
        // The same object as before the click, so the swap reused it rather than building a new
        // one.
        QCOMPARE(&keyWindow(to), &hidden);
        QVERIFY(hidden.isVisible());
        QCOMPARE(clientOnScreen(hidden), place);
        QCOMPARE(windowsOfSize(to), 1);
        QCOMPARE(windowsOfSize(from), 0);
    }

    void closeBoxUnloadsAndLeavesKeysize_data() {
        QTest::addColumn<int>("swaps");
        QTest::newRow("small window never swapped") << 0;
        QTest::newRow("large window after a swap") << 1;
        QTest::newRow("small window after swapping back") << 2;
    }

    void closeBoxUnloadsAndLeavesKeysize() {
        QFETCH(int, swaps);
        showKeyWindow(kSmall);
        for (int swap = 0; swap < swaps; ++swap)
            QTest::mouseClick(magnifyOf(keyWindow(swap % 2)), Qt::LeftButton);
        const int open = swaps % 2;
        const bool wasEmpty = keysize().isEmpty();
        const int before = keysize().value();

        // `close` returns true when the close was accepted; afterwards neither key window is
        // loaded.
        QVERIFY(keyWindow(open).close());
        QVERIFY(!keyWindowLoaded(open));
        QVERIFY(!keyWindowLoaded(1 - open));
        // Closing leaves keysize untouched, and it is empty only when no swap was ever made.
        QCOMPARE(keysize().isEmpty(), wasEmpty);
        QCOMPARE(keysize().value(), before);
        QCOMPARE(wasEmpty, swaps == 0);
    }

    // Freshly swapped in, the large window has the focus on its magnify button, so the
    // space bar and Enter swap straight back.
    void keySwapsBackFromTheLargeWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad Enter key carries the keypad modifier, as it would when typed.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void keySwapsBackFromTheLargeWindow() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTest::mouseClick(magnifyOf(showKeyWindow(kSmall)), Qt::LeftButton);
        Form& large = keyWindow(kLarge);
        // The focus widget is only meaningful once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&large));
        QCOMPARE(QApplication::focusWidget(), magnifyOf(large));

        // With a null widget, the key goes to whichever widget has the focus, here the magnify
        // button.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QVERIFY(!keyWindowLoaded(kLarge));
        QVERIFY(keyWindowLoaded(kSmall));
        QVERIFY(keyWindow(kSmall).isVisible());
        QCOMPARE(keysize().value(), kSmall);
        QVERIFY(!keysize().isEmpty());
    }

    // The small window starts with the focus on the chart box, where the space bar does
    // nothing; Tab moves between the chart box and the button.
    void smallWindowFocusesTheChart() {
        Form& small = showKeyWindow(kSmall);
        QVERIFY(QTest::qWaitForWindowActive(&small));
        auto* chartBox = small.findChild<QLabel*>(QStringLiteral("Picture1"));
        QCOMPARE(QApplication::focusWidget(), chartBox);

        // The space bar on the chart box must neither swap the windows nor set keysize.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space);
        QVERIFY(keyWindowLoaded(kSmall));
        QVERIFY(!keyWindowLoaded(kLarge));
        QVERIFY(keysize().isEmpty());

        // Two Tabs bring the focus round to the chart box again, so the button and the box are the
        // only stops.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), magnifyOf(small));
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chartBox);
    }
};

QTEST_MAIN(TestKeyWindows)
#include "tst_key_windows.moc"

/*
 * Drives the Instructions help window through the forms registry: forms::Show and forms::instance
 * load it, while forms::Unload, the OK button and the close box remove it. The tests check its
 * declared layout and text, that it exists only once, how it closes by button, close box and keys,
 * and that resizing moves no control. A deleted window is only gone once deferred deletions run,
 * so tests call settle() before looking for top-level widgets. cleanup unloads the form after
 * every test, so each test starts with no window. Controls are found by their object names, Label1
 * and CmdOK.
 */
#include "app/form_registry.h"
#include "help/help_texts.h"
#include "help/instructions.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace skribal;

namespace {

// Collects every top-level Instructions widget, so a second window built by a repeated show would
// be counted.
QList<Instructions*> helpWindows() {
    QList<Instructions*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Instructions*>(widget))
            windows << window;
    return windows;
}

// Shows the form, then fetches the loaded instance; a window not exposed in time only warns,
// leaving the calling test's own checks to fail.
Instructions& openHelp() {
    forms::Show<Instructions>();
    Instructions& window = forms::instance<Instructions>();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("help window not exposed");
    return window;
}

// Returns null when no child carries this name.
QLabel* label1(Instructions& window) {
    return window.findChild<QLabel*>(QStringLiteral("Label1"));
}

QPushButton* okButton(Instructions& window) {
    return window.findChild<QPushButton*>(QStringLiteral("CmdOK"));
}

// Runs the pending deleteLater deletions now, so a closed window is really destroyed before a test
// looks for it.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestInstructions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void declaredWindow();
    void textIsInPlaceBeforeTheFirstShow();
    void showTwice_keepsOneWindowAndOneText();
    void closing_data();
    void closing();
    void reopening_buildsAfreshAndCentres();
    void escape_doesNotClose();
    void enterOnTheFocusedButton_closes_data();
    void enterOnTheFocusedButton_closes();
    void enterWithoutAButton_doesNothing();
    void resizing_movesNoControl_data();
    void resizing_movesNoControl();
};

// Runs after every test, including a failed one, so no window carries over into the next test.
void TestInstructions::cleanup() {
    forms::Unload<Instructions>();
    settle();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestInstructions::declaredWindow() {
    Instructions& window = openHelp();
    QCOMPARE(window.windowTitle(), QStringLiteral("Skribal Instructions"));
    QVERIFY(!window.windowIcon().isNull());
    // In this 264 x 289 client area the label spans x 8 to 257 and the button reaches y 281, both
    // inside it.
    QCOMPARE(window.client()->size(), QSize(264, 289));
    // A normal sizable window with its own taskbar entry.
    QCOMPARE(window.windowType(), Qt::Window);
    QVERIFY(window.minimumSize() != window.maximumSize());

    QCOMPARE(label1(window)->geometry(), QRect(8, 16, 249, 225));
    QCOMPARE(okButton(window)->geometry(), QRect(176, 256, 65, 25));
    QCOMPARE(okButton(window)->text(), QStringLiteral("OK"));
    // Neither default nor auto-default, so Enter reaches the button only when it has the focus, as
    // the Enter tests check.
    QVERIFY(!okButton(window)->isDefault());
    QVERIFY(!okButton(window)->autoDefault());
    // The OK button holds the focus once the window shows; the label, with no focus policy, cannot
    // take it.
    QCOMPARE(QApplication::focusWidget(), okButton(window));
    QCOMPARE(label1(window)->focusPolicy(), Qt::NoFocus);
}

void TestInstructions::textIsInPlaceBeforeTheFirstShow() {
    // Loaded hidden, as any use of the form loads it: the placeholder is already gone.
    Instructions& window = forms::instance<Instructions>();
    QVERIFY(!window.isVisible());
    QCOMPARE(label1(window)->text(), helpText());

    openHelp();
    const QString text = label1(window)->text();
    QCOMPARE(text, helpText());
    // The shown text keeps the exact shape checked in the text tests, carriage returns
    // unconverted.
    QCOMPARE(text.size(), 649);
    QCOMPARE(text.count(u'\r'), 16);
    QVERIFY(!text.contains(u'\n'));
}

void TestInstructions::showTwice_keepsOneWindowAndOneText() {
    Instructions& first = openHelp();
    Instructions& second = openHelp();
    QCOMPARE(&second, &first);
    QCOMPARE(helpWindows().size(), 1);
    // Only this one form is loaded in the registry.
    QCOMPARE(forms::loadedCount(), 1);
    QCOMPARE(label1(first)->text(), helpText());
}

void TestInstructions::closing_data() {
    QTest::addColumn<bool>("byOkButton");
    QTest::newRow("OK") << true;
    QTest::newRow("close box") << false;
}

void TestInstructions::closing() {
    QFETCH(bool, byOkButton);
    Instructions& window = openHelp();
    // The QPointer turns null only when the window is deleted, which tells destruction apart from
    // mere hiding.
    QPointer<Instructions> watched(&window);
    if (byOkButton)
        QTest::mouseClick(okButton(window), Qt::LeftButton);
    else
        QVERIFY(window.close());

    // Unloaded at once, while the deletion itself waits for settle().
    QVERIFY(!forms::isLoaded<Instructions>());
    settle();
    QVERIFY(watched.isNull());
    QVERIFY(helpWindows().isEmpty());
}

void TestInstructions::reopening_buildsAfreshAndCentres() {
    Instructions& first = openHelp();
    // Moves the window off centre before closing it, so a centred window on reopening shows
    // placement done afresh rather than the old position kept.
    first.move(first.pos() + QPoint(37, 23));
    QTest::mouseClick(okButton(first), Qt::LeftButton);
    settle();

    Instructions& again = openHelp();
    QCOMPARE(label1(again)->text(), helpText());
    const QPoint screenCentre = again.screen()->availableGeometry().center();
    // Offset of the frame's centre from the centre of the available screen area.
    const QPoint offCentre = again.frameGeometry().center() - screenCentre;
    // The window frame may not be known before the first show; allow its width.
    QVERIFY2(qAbs(offCentre.x()) <= 3 && qAbs(offCentre.y()) <= 3,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

void TestInstructions::escape_doesNotClose() {
    Instructions& window = openHelp();
    // Key events reach the window only once it is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Escape is sent both to the focused button and to the window itself.
    QTest::keyClick(okButton(window), Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Escape);
    settle();
    QVERIFY(forms::isLoaded<Instructions>());
    QVERIFY(window.isVisible());
}

void TestInstructions::enterOnTheFocusedButton_closes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // A real keypad Enter carries KeypadModifier, so the row sends it that way.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

// The OK button is no default button, yet with the focus it takes Enter as it takes Space.
void TestInstructions::enterOnTheFocusedButton_closes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Instructions& window = openHelp();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), okButton(window));

    // With a null widget, QTest sends the key to the focus widget, which the line above shows is
    // the OK button.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!forms::isLoaded<Instructions>());
    settle();
    QVERIFY(helpWindows().isEmpty());
}

void TestInstructions::enterWithoutAButton_doesNothing() {
    Instructions& window = openHelp();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // With the button unfocused, plain Return and Ctrl+Return sent to the window must leave it
    // loaded.
    okButton(window)->clearFocus();
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    settle();
    QVERIFY(forms::isLoaded<Instructions>());
    okButton(window)->setFocus();
    // Shift+Return on the focused button does not close it either.
    QTest::keyClick(okButton(window), Qt::Key_Return, Qt::ShiftModifier);
    settle();
    QVERIFY(forms::isLoaded<Instructions>());
}

void TestInstructions::resizing_movesNoControl_data() {
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("enlarged") << QSize(600, 500);
    // Smaller than the controls' extent (label to x 257, button to y 281), so they would be
    // clipped, not moved.
    QTest::newRow("shrunk below the controls") << QSize(120, 100);
    // Only the width changes; the height stays at 289.
    QTest::newRow("wider only") << QSize(400, 289);
}

void TestInstructions::resizing_movesNoControl() {
    QFETCH(QSize, clientSize);
    Instructions& window = openHelp();
    const QRect label = label1(window)->geometry();
    const QRect button = okButton(window)->geometry();

    window.resize(clientSize);
    // The resize may take effect asynchronously, so QTRY_COMPARE waits until the client area
    // reaches the new size.
    QTRY_COMPARE(window.client()->size(), clientSize);
    QCOMPARE(label1(window)->geometry(), label);
    QCOMPARE(okButton(window)->geometry(), button);
}

// QTEST_MAIN creates a QApplication, which these widgets need.
QTEST_MAIN(TestInstructions)
#include "tst_instructions.moc"

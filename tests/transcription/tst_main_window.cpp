/*
 * Checks the data-entry main window as built. It covers the state right after start, window and
 * control geometry, the menu bar's actions and captions, Alt access keys, and the font choice.
 * init opens a fresh window through the shared fixture, and cleanup closes every form, so each
 * test and each data row starts from the same state. control finds a named child of the form, and
 * choose picks a font-list entry the way a user's pick does.
 */
#include "app/form_registry.h"
#include "support/main_window_fixture.h"
#include "transcription/data_entry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using skribal::DataEntry;
namespace forms = skribal::forms;

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void stateRightAfterStart();
    void windowAndControlsAsDeclared();
    void controls_data();
    void controls();
    void menuBar_data();
    void menuBar();
    void accessKeysRunTheirCommands();
    void fontChoiceChangesOnlyTheFace_data();
    void fontChoiceChangesOnlyTheFace();
    void fontChosenWithTheMouseKeepsTheFocusOnTheList();

private:
    // Looks up a descendant of the form by object name and widget type, returning nullptr when
    // none matches.
    template <class W> W* control(const char* name) {
        return form->findChild<W*>(QString::fromLatin1(name));
    }
    // setCurrentIndex does not emit activated, since only user interaction does. Emitting it here
    // runs the form's pick handler even when the index is unchanged, as in the row for entry 0.
    void choose(int index) {
        auto* list = control<QComboBox>("PhoneticFont");
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    DataEntry* form = nullptr;
};

void TestMainWindow::init() {
    // The fixture fills target and dot as well; this test reaches them through control instead.
    QPlainTextEdit* target = nullptr;
    QWidget* dot = nullptr;
    skribal::test::openMainWindow(form, target, dot);
}

void TestMainWindow::cleanup() {
    skribal::test::closeAllForms();
}

void TestMainWindow::stateRightAfterStart() {
    auto* list = control<QComboBox>("PhoneticFont");
    // Three entries in fixed order, with the first one selected at start.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(0), QStringLiteral("SILDoulosIPA"));
    QCOMPARE(list->itemText(1), QStringLiteral("SILManuscriptIPA"));
    QCOMPARE(list->itemText(2), QStringLiteral("SILSophiaIPA"));
    QCOMPARE(list->currentText(), QStringLiteral("SILDoulosIPA"));
    QVERIFY(!list->isEditable());

    auto* target = control<QPlainTextEdit>("Target");
    QVERIFY(target->toPlainText().isEmpty());
    QCOMPARE(target->font().family(), QStringLiteral("SILDoulosIPA"));
    // The box starts at 24 points, the base for the size checks in fontChoiceChangesOnlyTheFace.
    QCOMPARE(target->font().pointSizeF(), 24.0);
    QCOMPARE(target->font().weight(), QFont::Normal);
    QVERIFY(!target->font().italic() && !target->font().underline() && !target->font().strikeOut());
    QVERIFY(!control<QWidget>("Shape1")->isVisible());
    // keysize starts empty and compares equal to 0 and unequal to 1 through its own operators.
    QVERIFY(form->keysize.isEmpty());
    QVERIFY(form->keysize == 0);
    QVERIFY(!(form->keysize == 1));
}

void TestMainWindow::windowAndControlsAsDeclared() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Skribal"));
    QVERIFY(!form->windowIcon().isNull());
    // The client area is exactly 392 by 354 and lies below the menu bar.
    QCOMPARE(form->centralWidget()->size(), QSize(392, 354));
    QVERIFY(form->centralWidget()->geometry().top() >= form->menuBar()->geometry().bottom());
    // Centred: the window's middle lies on the screen's middle, within the frame's share.
    const QPoint offCentre =
        form->frameGeometry().center() - form->screen()->availableGeometry().center();
    // Frame geometry includes window decorations, so a small offset is allowed. (2, -2) passes;
    // (3, 2) fails.
    QVERIFY2(offCentre.manhattanLength() <= 4,
             qPrintable(QString::number(offCentre.x()) + "," + QString::number(offCentre.y())));
    const auto flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Differing minimum and maximum sizes mean the user can resize the window.
    QVERIFY2(form->minimumSize() != form->maximumSize(), "the window is sizable");
}

void TestMainWindow::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("tabStop");
    // Geometry is relative to the central widget. No control, not even the text box, takes focus
    // from Tab.
    QTest::newRow("font list") << "PhoneticFont" << QRect(72, 13, 129, 21) << true << false;
    QTest::newRow("decrease") << "decrease" << QRect(40, 8, 26, 26) << true << false;
    QTest::newRow("increase") << "increase" << QRect(8, 8, 26, 26) << true << false;
    // The box is fitted to the client area by the first resize.
    QTest::newRow("transcription box") << "Target" << QRect(8, 40, 372, 304) << true << false;
    // The dot starts hidden.
    QTest::newRow("indicator dot") << "Shape1" << QRect(144, 0, 73, 9) << false << false;
    QTest::newRow("caption label") << "Label2" << QRect(232, 8, 129, 33) << true << false;
}

void TestMainWindow::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(bool, tabStop);
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), form->centralWidget());
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isVisible(), visible);
    QVERIFY(widget->isEnabled());
    // The row fails for any focus policy that includes TabFocus, such as StrongFocus.
    QCOMPARE(bool(widget->focusPolicy() & Qt::TabFocus), tabStop);
}

void TestMainWindow::menuBar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("onTheBar");
    // An ampersand in a caption marks the access key. onTheBar false means the action lives in the
    // Help menu.
    QTest::newRow("Symbols Key") << "SymbolsKey"
                                 << "Symbols &Key" << true;
    QTest::newRow("Clear Text") << "ClearText"
                                << "C&lear Text" << true;
    QTest::newRow("Copy to Clipboard") << "CopytoClipboard"
                                       << "C&opy to Clipboard" << true;
    QTest::newRow("Help") << "Help"
                          << "H&elp" << true;
    QTest::newRow("Instructions") << "Instruct"
                                  << "I&nstructions" << false;
    QTest::newRow("About") << "About_Skribal"
                           << "&About Skribal" << false;
    QTest::newRow("Exit") << "Exit"
                          << "E&xit" << true;
}

void TestMainWindow::menuBar() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, onTheBar);
    QAction* action = nullptr;
    // Several children may share an object name, so the caption picks the action; the last match
    // wins.
    for (QAction* candidate : form->findChildren<QAction*>(name))
        if (candidate->text() == caption)
            action = candidate;
    QVERIFY2(action, "an action with the declared name and caption");
    QCOMPARE(form->menuBar()->actions().contains(action), onTheBar);
    // An entry off the bar must be in the menu named Help.
    if (!onTheBar)
        QVERIFY(control<QMenu>("Help")->actions().contains(action));
    QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
    // No shortcuts are set; the keyboard reaches commands only through the access keys in the
    // captions.
    QVERIFY(action->shortcut().isEmpty());
    // Only Help opens a submenu.
    if (name == QLatin1String("Help"))
        QVERIFY(action->menu());
    else
        QVERIFY(!action->menu());
    // The bar itself: the five entries in declared order.
    QStringList bar;
    // The whole bar is rechecked on every data row.
    for (QAction* entry : form->menuBar()->actions())
        bar << entry->text();
    QCOMPARE(bar,
             (QStringList{"Symbols &Key", "C&lear Text", "C&opy to Clipboard", "H&elp", "E&xit"}));
}

// Alt+O belongs to "C&opy to Clipboard" and shows the dot. Alt+L belongs to "C&lear Text" and
// empties the box and hides the dot. The keys go to the form so that the menu bar handles them.
void TestMainWindow::accessKeysRunTheirCommands() {
    auto* target = control<QPlainTextEdit>("Target");
    target->setFocus();
    // Non-empty text, so the copy command has something to copy.
    target->setPlainText(QStringLiteral("eb"));
    QTest::keyClick(form, Qt::Key_O, Qt::AltModifier);
    QVERIFY(control<QWidget>("Shape1")->isVisible());
    QTest::keyClick(form, Qt::Key_L, Qt::AltModifier);
    QVERIFY(target->toPlainText().isEmpty());
    QVERIFY(!control<QWidget>("Shape1")->isVisible());
}

void TestMainWindow::fontChoiceChangesOnlyTheFace_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("dotVisible");
    // The rows pick a new entry with the dot both hidden and shown, then re-pick the entry already
    // chosen.
    QTest::newRow("Sophia, dot hidden") << 2 << false;
    QTest::newRow("Manuscript, dot visible") << 1 << true;
    QTest::newRow("the entry already chosen") << 0 << true;
}

void TestMainWindow::fontChoiceChangesOnlyTheFace() {
    QFETCH(int, entry);
    QFETCH(bool, dotVisible);
    auto* target = control<QPlainTextEdit>("Target");
    auto* dot = control<QWidget>("Shape1");
    // Characters beyond Latin-1 must survive a change of face unchanged.
    target->setPlainText(QStringLiteral("A\u0192I\u0081"));
    // Six clicks on increase take the size from 24 to 30, so each click adds one point; the face
    // change must keep it.
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(control<QPushButton>("increase"), Qt::LeftButton);
    // The dot is set before choosing, to check that choose leaves it as it was.
    dot->setVisible(dotVisible);

    choose(entry);
    QCOMPARE(target->font().family(), control<QComboBox>("PhoneticFont")->itemText(entry));
    QCOMPARE(target->font().pointSizeF(), 30.0);
    QCOMPARE(target->font().weight(), QFont::Normal);
    QCOMPARE(target->toPlainText(), QStringLiteral("A\u0192I\u0081"));
    QCOMPARE(dot->isVisible(), dotVisible);
}

void TestMainWindow::fontChosenWithTheMouseKeepsTheFocusOnTheList() {
    auto* list = control<QComboBox>("PhoneticFont");
    auto* target = control<QPlainTextEdit>("Target");
    target->setFocus();
    // A mouse click opens the popup; Down moves to entry 1 and Return picks it. The font changes
    // only after events run, so the check retries.
    QTest::mouseClick(list, Qt::LeftButton);
    QTRY_VERIFY(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QTRY_COMPARE(target->font().family(), QStringLiteral("SILManuscriptIPA"));
    // After a pick in the popup, focus returns to the list, not to the text box.
    QVERIFY(list->hasFocus());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"

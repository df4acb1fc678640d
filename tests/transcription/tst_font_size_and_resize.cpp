/*
 * Tests the font size buttons, the font choice list and how the text box is fitted into the
 * window's client area. The helpers read and set the point size directly on the box's font and
 * look up buttons by object name. Each test starts from a freshly opened main window and ends with
 * every form closed. fittedBoxSize is checked once as a plain function on sizes and again through
 * real resizes, maximising and minimising.
 */
#include "app/form_registry.h"
#include "support/main_window_fixture.h"
#include "transcription/data_entry.h"
#include "transcription/font_size_rules.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using skribal::DataEntry;
namespace forms = skribal::forms;

class TestFontSizeAndResize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sizeStep_data();
    void sizeStep();
    void clicksRunToTheBounds();
    void fontChoiceKeepsTheSize();
    void buttonsLeaveFocusAndText();
    void buttonPicturesAndTooltips();
    void fittedBoxSize_data();
    void fittedBoxSize();
    void boxFollowsTheWindow();

private:
    // Reads the size from the box's own font, which is where the buttons apply their change.
    qreal size() const { return target->font().pointSizeF(); }
    // Sets an exact starting size, such as 59.5, that clicking from the starting 24 could never
    // reach.
    void setSize(qreal points) {
        QFont font = target->font();
        font.setPointSizeF(points);
        target->setFont(font);
    }
    // Clicks a button by object name; the names used are "increase" and "decrease".
    void click(const char* button) {
        QTest::mouseClick(form->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }

    DataEntry* form = nullptr;
    QPlainTextEdit* target = nullptr;
};

void TestFontSizeAndResize::init() {
    // Only the form and box are kept; the dot is requested because the fixture needs a place for
    // it.
    QWidget* dot = nullptr;
    skribal::test::openMainWindow(form, target, dot);
}

void TestFontSizeAndResize::cleanup() {
    skribal::test::closeAllForms();
}

void TestFontSizeAndResize::sizeStep_data() {
    QTest::addColumn<qreal>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<qreal>("after");
    QTest::newRow("declared size grows") << 24.0 << "increase" << 25.0;
    QTest::newRow("declared size shrinks") << 24.0 << "decrease" << 23.0;
    QTest::newRow("60 does not grow") << 60.0 << "increase" << 60.0;
    QTest::newRow("60 shrinks to 59") << 60.0 << "decrease" << 59.0;
    QTest::newRow("8 does not shrink") << 8.0 << "decrease" << 8.0;
    QTest::newRow("8 grows to 9") << 8.0 << "increase" << 9.0;
    QTest::newRow("between 59 and 60 still grows past 60") << 59.5 << "increase" << 60.5;
    QTest::newRow("between 8 and 9 still shrinks below 8") << 8.5 << "decrease" << 7.5;
    QTest::newRow("above 60 does not grow") << 60.5 << "increase" << 60.5;
}

void TestFontSizeAndResize::sizeStep() {
    QFETCH(qreal, before);
    QFETCH(QString, button);
    QFETCH(qreal, after);
    setSize(before);
    // click takes a C string, so the row's button name is converted to Latin-1 first.
    click(button.toLatin1().constData());
    QCOMPARE(size(), after);
}

// Starts from 24, the size after init: 36 increases reach 60 (24 + 36) and 16 decreases reach 8
// (24 - 16), and one more click at either bound changes nothing.
void TestFontSizeAndResize::clicksRunToTheBounds() {
    QCOMPARE(size(), 24.0);
    for (int i = 0; i < 36; ++i)
        click("increase");
    QCOMPARE(size(), 60.0);
    click("increase");
    QCOMPARE(size(), 60.0);

    setSize(24.0);
    for (int i = 0; i < 16; ++i)
        click("decrease");
    QCOMPARE(size(), 8.0);
    click("decrease");
    QCOMPARE(size(), 8.0);
}

// Six increases take 24 to 30; switching fonts either way keeps 30 and the text, and the family
// follows the chosen list entry.
void TestFontSizeAndResize::fontChoiceKeepsTheSize() {
    target->setPlainText(QStringLiteral("A\u0192I"));
    for (int i = 0; i < 6; ++i)
        click("increase");
    auto* list = form->findChild<QComboBox*>(QStringLiteral("PhoneticFont"));
    list->setCurrentIndex(2);
    Q_EMIT list->activated(2);
    QCOMPARE(target->font().family(), QStringLiteral("SILSophiaIPA"));
    QCOMPARE(size(), 30.0);
    list->setCurrentIndex(0);
    Q_EMIT list->activated(0);
    QCOMPARE(target->font().family(), QStringLiteral("SILDoulosIPA"));
    QCOMPARE(size(), 30.0);
    QCOMPARE(target->toPlainText(), QStringLiteral("A\u0192I"));
}

// Focus may arrive only once events are processed, hence the wait; the buttons must leave the
// focus in the box and leave its text alone.
void TestFontSizeAndResize::buttonsLeaveFocusAndText() {
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    target->setPlainText(QStringLiteral("ebA"));
    click("increase");
    click("decrease");
    QVERIFY(target->hasFocus());
    QCOMPARE(target->toPlainText(), QStringLiteral("ebA"));
}

// The buttons show only pictures of 26 by 24 with tooltips, and the two pictures must differ.
void TestFontSizeAndResize::buttonPicturesAndTooltips() {
    const auto* increase = form->findChild<QPushButton*>(QStringLiteral("increase"));
    const auto* decrease = form->findChild<QPushButton*>(QStringLiteral("decrease"));
    QCOMPARE(increase->toolTip(), QStringLiteral("increase font size"));
    QCOMPARE(decrease->toolTip(), QStringLiteral("decrease font size"));
    QVERIFY(increase->text().isEmpty() && decrease->text().isEmpty());
    QCOMPARE(increase->icon().availableSizes().value(0), QSize(26, 24));
    QCOMPARE(decrease->icon().availableSizes().value(0), QSize(26, 24));
    QVERIFY(increase->icon().pixmap(26, 24).toImage() != decrease->icon().pixmap(26, 24).toImage());
}

// Rows give the client size and the box expected. The box is the client less 20 in width and 50 in
// height, so 392 by 354 gives 372 by 304, and it stops at 0 below that; a client width of 0 gives
// no new size, whatever the height.
void TestFontSizeAndResize::fittedBoxSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<int>("boxHeight");
    QTest::newRow("declared client area") << 392 << 354 << true << 372 << 304;
    QTest::newRow("exactly the margins") << 20 << 50 << true << 0 << 0;
    QTest::newRow("smaller than the margins") << 5 << 10 << true << 0 << 0;
    QTest::newRow("minimised, whatever the height") << 0 << 300 << false << 0 << 0;
    QTest::newRow("width 0 and height 0") << 0 << 0 << false << 0 << 0;
}

void TestFontSizeAndResize::fittedBoxSize() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, changes);
    QFETCH(int, boxWidth);
    QFETCH(int, boxHeight);
    // No value means the box keeps its size; a value is the new width and height.
    const auto box = skribal::fittedBoxSize(width, height);
    QCOMPARE(box.has_value(), changes);
    if (box)
        QCOMPARE(*box, (skribal::BoxSize{boxWidth, boxHeight}));
}

// At the declared client size, the box sits at (8, 40) and takes up the rest of the client area
// less the margins.
void TestFontSizeAndResize::boxFollowsTheWindow() {
    QWidget* client = form->centralWidget();
    QCOMPARE(client->size(), QSize(392, 354));
    QCOMPARE(target->geometry(), QRect(8, 40, 372, 304));

    // The frame around the client area; adding it to each size asked for gives an exact client
    // size.
    const QSize chrome = form->size() - client->size();
    form->resize(QSize(600, 500) + chrome);
    QTRY_COMPARE(client->size(), QSize(600, 500));
    QCOMPARE(target->geometry(), QRect(8, 40, 580, 450));

    // A client of exactly the margins leaves a 0 by 0 box that stays at (8, 40).
    form->resize(QSize(20, 50) + chrome);
    QTRY_COMPARE(client->size().width(), 20);
    QCOMPARE(target->size(), QSize(0, 0));
    QCOMPARE(target->pos(), QPoint(8, 40));

    form->resize(QSize(600, 500) + chrome);
    QTRY_COMPARE(client->size(), QSize(600, 500));
    // Maximised, the box follows the larger client with the same margins, and restoring gives back
    // 580 by 450.
    form->showMaximized();
    QTRY_VERIFY(form->isMaximized());
    QTRY_VERIFY(client->width() > 600);
    QCOMPARE(target->size(), client->size() - QSize(20, 50));
    form->showNormal();
    QTRY_VERIFY(!form->isMaximized());
    QTRY_COMPARE(client->size(), QSize(600, 500));
    QCOMPARE(target->size(), QSize(580, 450));

    // Minimised from maximised, the window stays minimised. Its client area then reports
    // width 0, as a minimised window's does (the offscreen platform keeps the size, so the
    // test gives it that width): the box keeps its size, whatever the height. Restored,
    // the box fits the window again.
    form->showMaximized();
    QTRY_VERIFY(client->width() > 600);
    QCOMPARE(target->size(), client->size() - QSize(20, 50));
    // Kept so the check after the forced width of 0 can show the box did not move from its
    // maximised size.
    const QSize maximised = target->size();
    form->showMinimized();
    QTRY_VERIFY(form->isMinimized());
    // Waits a moment and checks again, so a window that is minimised and then restored by itself
    // would fail.
    QTest::qWait(50);
    QVERIFY2(form->isMinimized(), "the main window stays minimised");
    client->resize(0, 300);
    QCOMPARE(client->width(), 0);
    QCOMPARE(target->size(), maximised);
    form->showNormal();
    QTRY_VERIFY(!form->isMinimized());
    QTRY_COMPARE(client->size(), QSize(600, 500));
    QCOMPARE(target->size(), QSize(580, 450));
}

QTEST_MAIN(TestFontSizeAndResize)
#include "tst_font_size_and_resize.moc"

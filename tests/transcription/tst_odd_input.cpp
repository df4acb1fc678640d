#include "app/form_registry.h"
#include "common/windows1252.h"
#include "support/main_window_fixture.h"
#include "support/modal_closer.h"
#include "symbols_key/phon_sym.h"
#include "symbols_key/phon_sym_large.h"
#include "transcription/data_entry.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using skribal::DataEntry;
namespace forms = skribal::forms;
using skribal::test::boxText;

namespace {

const QString kWindows1252 = QStringLiteral("text/plain;charset=windows-1252");

// Lines of accepted letters, `size` characters in all.
QString pasteOfSize(qsizetype size, qsizetype lineLength) {
    const QString letters = QStringLiteral("abdefghijklmnoprstuvwxz ");
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < size; ++i)
        text.append((i + 1) % lineLength == 0 ? QChar(u'\n') : letters[i % letters.size()]);
    return text;
}

// Letters with no place between them to break a line.
QString unbrokenRun(qsizetype length) {
    return QStringLiteral("abdefghijklmnoprstuvwxz").repeated(length / 23 + 1).left(length);
}

// The bytes the program holds allocated on the heap. Not the resident memory: the
// allocator keeps freed pages, and the sanitizer build holds freed blocks back for a while.
qint64 heapInUse() {
#ifdef __SANITIZE_ADDRESS__
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(mallinfo2().uordblks);
#endif
}

} // namespace

class TestOddInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void hugePasteThenTyping_data();
    void hugePasteThenTyping();
    void longRunsArePastedOrRefused_data();
    void longRunsArePastedOrRefused();
    void oddTextCopiedAsItIs_data();
    void oddTextCopiedAsItIs();
    void keysWhileTheRefusalIsUp();
    void mainWindowUnloadedWhileTheRefusalIsUp_data();
    void mainWindowUnloadedWhileTheRefusalIsUp();
    void memoryOverManyWindowsAndSizes();

private:
    void menu(const char* name) { skribal::test::triggerMenu(*form, name); }
    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_V, QString(QChar(22)),
                            Qt::ControlModifier);
    }

    DataEntry* form = nullptr;
    QPlainTextEdit* target = nullptr;
    QWidget* dot = nullptr;
};

void TestOddInput::init() {
    skribal::test::openMainWindow(form, target, dot);
    if (QTest::currentTestFailed())
        return;
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
}

void TestOddInput::cleanup() {
    skribal::test::closeAllForms();
}

void TestOddInput::hugePasteThenTyping_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qsizetype>("lineLength");
    QTest::newRow("10 MB in lines") << qsizetype(10'000'000) << qsizetype(80);
    QTest::newRow("a single line of 1 MB") << qsizetype(1'000'000) << qsizetype(2'000'000);
}

// Typing into a huge pasted text puts the typed codes where the cursor is, in the middle
// and at both ends, and leaves every pasted character as it was.
void TestOddInput::hugePasteThenTyping() {
    QFETCH(qsizetype, size);
    QFETCH(qsizetype, lineLength);
    const QString pasted = pasteOfSize(size, lineLength);
    QElapsedTimer clock;
    clock.start();
    paste(pasted);
    const qint64 pasteMs = clock.restart();
    QCOMPARE(boxText(*target).size(), size);

    skribal::test::ModalCloser closer;
    const qsizetype middle = size / 2 + 3;
    QString expected = pasted;
    // Typed: a (ɑ), Y (a sequence of three), e, and a refused 1 between them.
    const auto typeAt = [&](qsizetype at) {
        QTextCursor cursor = target->textCursor();
        cursor.setPosition(int(at));
        target->setTextCursor(cursor);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_A, QStringLiteral("a"), {});
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Y, QStringLiteral("Y"),
                            Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_1, QStringLiteral("1"), {});
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_E, QStringLiteral("e"), {});
        expected.insert(at, QStringLiteral("AA\u0192Ie"));
    };
    typeAt(size); // the end first, so the earlier places stay where they were
    typeAt(middle);
    typeAt(0);
    const qint64 typingMs = clock.elapsed();
    QCOMPARE(closer.texts.size(), 3);
    const QString held = boxText(*target);
    QCOMPARE(held.size(), expected.size());
    QVERIFY2(held == expected, "the typed codes landed at the cursor and the paste is intact");
    qInfo("pasted %lld characters in %lld ms; typed 12 keys at three places in %lld ms",
          static_cast<long long>(size), static_cast<long long>(pasteMs),
          static_cast<long long>(typingMs));
}

void TestOddInput::longRunsArePastedOrRefused_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectTo");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("refused");

    constexpr int limit = 20'000;
    const QString half = unbrokenRun(limit / 2);
    QTest::newRow("a run of the limit's length is pasted whole")
        << QString() << 0 << 0 << unbrokenRun(limit) << false << false;
    QTest::newRow("one character longer is refused")
        << QString() << 0 << 0 << unbrokenRun(limit + 1) << false << true;
    QTest::newRow("dropped, the limit's length is taken")
        << QString() << 0 << 0 << unbrokenRun(limit) << true << false;
    QTest::newRow("dropped, one character longer is refused")
        << QString() << 0 << 0 << unbrokenRun(limit + 1) << true << true;
    QTest::newRow("joined to the run before the cursor")
        << half << limit / 2 << limit / 2 << unbrokenRun(limit / 2 + 1) << false << true;
    QTest::newRow("joined to the run after the cursor")
        << half << 0 << 0 << unbrokenRun(limit / 2 + 1) << false << true;
    QTest::newRow("a blank keeps it apart from the run before")
        << half + u' ' << limit / 2 + 1 << limit / 2 + 1 << unbrokenRun(limit) << false << false;
    QTest::newRow("in place of the blank that kept two runs apart")
        << half + u' ' + half << limit / 2 << limit / 2 + 1 << QStringLiteral("e") << false << true;
    QTest::newRow("no blank, but a place to break after each hyphen")
        << QString() << 0 << 0 << QStringLiteral("abdefghij-").repeated(3 * limit / 20) << false
        << false;
    QTest::newRow("a line break in the paste ends the run")
        << half << limit / 2 << limit / 2 << unbrokenRun(limit / 2) + u'\n' + unbrokenRun(limit)
        << false << false;
}

// A paste or a drop that would make a run with no place to break a line longer than the
// box lays out in good time is refused with a message, leaving the text, its undo steps
// and the clipboard as they were; anything up to the limit goes in exactly as it came.
void TestOddInput::longRunsArePastedOrRefused() {
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    QFETCH(QString, pasted);
    QFETCH(bool, drop);
    QFETCH(bool, refused);
    target->insertPlainText(before);
    QTextCursor selection = target->textCursor();
    selection.setPosition(selectFrom);
    selection.setPosition(selectTo, QTextCursor::KeepAnchor);
    target->setTextCursor(selection);
    const int undoSteps = target->document()->availableUndoSteps();

    skribal::test::ModalCloser closer;
    const QString onClipboard = drop ? QStringLiteral("held before") : pasted;
    QGuiApplication::clipboard()->setText(onClipboard);
    if (drop) {
        QMimeData dragged;
        dragged.setText(pasted);
        QDragEnterEvent entered(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target->viewport(), &entered);
        QVERIFY(entered.isAccepted());
        QDropEvent dropped(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target->viewport(), &dropped);
    } else {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_V, QString(QChar(22)),
                            Qt::ControlModifier);
    }

    QCOMPARE(QGuiApplication::clipboard()->text(), onClipboard);
    if (!refused) {
        QVERIFY(closer.texts.isEmpty());
        QVERIFY(boxText(*target) ==
                QString(before).replace(selectFrom, selectTo - selectFrom, pasted));
        return;
    }
    QCOMPARE(closer.texts,
             QStringList{QStringLiteral(
                 "This text cannot be pasted: it has more than 20000 characters in a row with no "
                 "space or line break. Break it into shorter lines and paste it again.")});
    QCOMPARE(closer.okOnly, QList<bool>{true});
    QVERIFY(boxText(*target) == before);
    QCOMPARE(target->document()->availableUndoSteps(), undoSteps);
    QCOMPARE(target->textCursor().selectionStart(), selectFrom);
    QCOMPARE(target->textCursor().selectionEnd(), selectTo);
}

void TestOddInput::oddTextCopiedAsItIs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codes");

    QTest::newRow("NUL between codes")
        << QStringLiteral("e") + QChar(u'\0') + QStringLiteral("b") << QByteArray("e\0b", 3);
    QTest::newRow("an emoji is one character") << QString::fromUtf8("e\xF0\x9F\x98\x80"
                                                                    "b")
                                               << QByteArray("e?b");
    QTest::newRow("right-to-left letters")
        << QString::fromUtf8(
               "e \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 b")
        << QByteArray("e ???? ???? b");
    QTest::newRow("combining marks stay apart from their letter")
        << QString::fromUtf8("e\xCC\x81"
                             "a\xCC\x83\xCC\x8A"
                             "b")
        << QByteArray("e?a??b");
    QTest::newRow("all at once, with the fonts' codes around them")
        << QString::fromUtf8("\xC2\xA0\xF0\x9F\x98\x80\xD7\xA9\xCC\x81\xC6\x92\xC2\x81")
        << QByteArray("\xA0???\x83\x81");
}

// Pasted text of any kind goes to the clipboard as it is. In the Windows-1252 form each
// character with no code there stands as one '?' and everything else keeps its place.
void TestOddInput::oddTextCopiedAsItIs() {
    QFETCH(QString, text);
    QFETCH(QByteArray, codes);
    paste(text);
    QCOMPARE(boxText(*target), text);
    menu("CopytoClipboard");
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    QVERIFY(held);
    QCOMPARE(held->text(), text);
    QCOMPARE(held->data(kWindows1252), codes);
    QVERIFY(dot->isVisible());
}

// While the refusal's message box is up, keys pressed go to it, not to the box: nothing
// is typed, no second message opens, and Enter closes it; typing then goes on as usual.
void TestOddInput::keysWhileTheRefusalIsUp() {
    QPointer<QMessageBox> seen;
    int boxesSeen = 0;
    QWindow* mainWindow = form->windowHandle();
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == seen)
            return;
        seen = box;
        ++boxesSeen;
        // Keys at the main window, which the message box blocks, and at the box itself.
        for (const char key : {'e', 'Y', '1'})
            QTest::keyClick(mainWindow, Qt::Key(QChar(key).toUpper().unicode()),
                            key == 'Y' ? Qt::ShiftModifier : Qt::NoModifier);
        QTest::keyClick(box->windowHandle(), Qt::Key_E);
        QTest::keyClick(box->windowHandle(), Qt::Key_1);
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    watch.start(5);
    QTest::keyClick(mainWindow, Qt::Key_1);
    QTRY_VERIFY(!seen.isNull() || boxesSeen > 0);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCoreApplication::processEvents();
    watch.stop();
    QCOMPARE(boxesSeen, 1);
    QCOMPARE(boxText(*target), QString());
    QTest::keyClick(mainWindow, Qt::Key_E);
    QCOMPARE(boxText(*target), QStringLiteral("e"));
}

// The main window unloaded while its key press or paste waits for the refusal (as when
// the desktop session ends the program): the message box goes with it, nothing is typed
// or pasted into a box that is gone, and no window or form is left.
void TestOddInput::mainWindowUnloadedWhileTheRefusalIsUp_data() {
    QTest::addColumn<bool>("pasting");
    QTest::newRow("a refused key") << false;
    QTest::newRow("a refused paste") << true;
}

void TestOddInput::mainWindowUnloadedWhileTheRefusalIsUp() {
    QFETCH(bool, pasting);
    bool boxWasUp = false;
    QTimer::singleShot(20, this, [&] {
        boxWasUp = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        forms::Unload<DataEntry>();
    });
    QPointer<DataEntry> watched = form;
    if (pasting)
        paste(unbrokenRun(20'001));
    else
        QTest::keyClick(target, '1');
    QVERIFY(boxWasUp);
    QTRY_VERIFY(watched.isNull());
    QCOMPARE(forms::loadedCount(), 0);
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Windows built and destroyed, and fonts resized, over and over, hold no more heap at the
// end than after the first rounds, give or take what Qt's caches still settle: a window
// or a font left behind at each cycle shows as growth per cycle well above the bound.
void TestOddInput::memoryOverManyWindowsAndSizes() {
    const auto magnify = [](auto& keyWindow) {
        QTest::mouseClick(keyWindow.template findChild<QAbstractButton*>("magnify"),
                          Qt::LeftButton);
    };
    // Small key window shown, swapped to the large, hidden, shown, swapped back, hidden:
    // each swap unloads a window and builds the other afresh.
    const auto keyCycle = [&] {
        menu("SymbolsKey");
        magnify(forms::instance<skribal::PhonSym>());
        menu("SymbolsKey");
        menu("SymbolsKey");
        magnify(forms::instance<skribal::PhonSymLarge>());
        menu("SymbolsKey");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    auto* increase = form->findChild<QPushButton*>(QStringLiteral("increase"));
    auto* decrease = form->findChild<QPushButton*>(QStringLiteral("decrease"));
    // Ten clicks up, ten down: each cycle ends at the size it started from.
    const auto sizeCycle = [&] {
        for (QPushButton* button : {increase, decrease}) {
            for (int i = 0; i < 10; ++i) {
                QTest::mouseClick(button, Qt::LeftButton);
                QCoreApplication::processEvents();
            }
        }
    };
    target->setPlainText(pasteOfSize(2'000, 40));

    const auto growthPerCycle = [](const auto& cycle, int cycles) {
        for (int i = 0; i < 10; ++i)
            cycle(); // warm-up: caches and fonts settle
        const qint64 before = heapInUse();
        for (int i = 0; i < cycles; ++i)
            cycle();
        return double(heapInUse() - before) / cycles;
    };
    const double keyGrowth = growthPerCycle(keyCycle, 100);
    QVERIFY(forms::loadedCount() <= 3);
    const double sizeGrowth = growthPerCycle(sizeCycle, 20);
    qInfo("heap growth: %.0f bytes a Symbols Key cycle, %.0f bytes a size cycle", keyGrowth,
          sizeGrowth);
    // Measured: about 350 bytes a key cycle in a Release build (the allocator's own
    // bookkeeping), none in the sanitizer build, none a size cycle; a key window left
    // behind at each build is about 35 000 bytes, a 2000-byte block about 2 300 a cycle.
    QVERIFY2(keyGrowth < 1536, "memory grows with each key window built and unloaded");
    QVERIFY2(sizeGrowth < 1536, "memory grows with each change of the font size");
}

QTEST_MAIN(TestOddInput)
#include "tst_odd_input.moc"

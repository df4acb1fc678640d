/*
 * Checks that KeystrokeSender::send delivers a key sequence later, through the event loop, to the
 * text box it was given rather than to the control that has the focus. It also checks that the
 * Shift flag is honoured and that nothing is delivered once the box is deleted. Each row builds a
 * window with the box and a line edit, moves the focus to the line edit, sends, runs the event
 * loop once and then looks at both controls.
 */
#include "platform/keystroke_sender.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using skribal::KeystrokeSender;

class TestKeystrokeSender : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void deliversToTheControlThatSent_data();
    void deliversToTheControlThatSent();
};

// The window lives on the stack of the test function, so it is already gone here; only deferred
// deletions remain to run.
void TestKeystrokeSender::cleanup() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestKeystrokeSender::deliversToTheControlThatSent_data() {
    QTest::addColumn<QByteArray>("sequence");
    QTest::addColumn<bool>("shiftHeld");
    QTest::addColumn<bool>("boxGone");
    QTest::addColumn<QString>("arrives");

    // The same sequence in every row; the expected texts match the t esh rows of the sequence
    // tests.
    const QByteArray tEsh = "{CAPSLOCK}t{CAPSLOCK}S{CAPSLOCK}";
    QTest::newRow("to the box while another control has the focus")
        << tEsh << false << false << QStringLiteral("TS");
    QTest::newRow("with the Shift of the key that sent it")
        << tEsh << true << false << QStringLiteral("tS");
    QTest::newRow("nowhere once the box is gone") << tEsh << false << true << QString();
}

// The box that sent a sequence gets it, not the control that has the focus when it
// arrives; a box deleted before that gets nothing, and nothing goes elsewhere.
void TestKeystrokeSender::deliversToTheControlThatSent() {
    QFETCH(QByteArray, sequence);
    QFETCH(bool, shiftHeld);
    QFETCH(bool, boxGone);
    QFETCH(QString, arrives);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // A QPointer, so the test can tell afterwards whether the box was deleted.
    QPointer<QPlainTextEdit> box = new QPlainTextEdit;
    auto* other = new QLineEdit;
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QVERIFY(other->hasFocus());

    KeystrokeSender::send(*box, std::string_view(sequence.constData(), sequence.size()), shiftHeld);
    // Delivery must wait for the event loop; the box is still empty right after send returns.
    QVERIFY2(box->toPlainText().isEmpty(), "nothing arrives before the sender returns");
    if (boxGone)
        delete box;
    // One pass of the event loop is expected to deliver the whole sequence.
    QCoreApplication::processEvents();
    if (box)
        QCOMPARE(box->toPlainText(), arrives);
    // The box is null exactly in the row that deleted it.
    QVERIFY(boxGone != bool(box));
    // In every row, the focused line edit receives nothing.
    QCOMPARE(other->text(), QString());
}

QTEST_MAIN(TestKeystrokeSender)
#include "tst_keystroke_sender.moc"

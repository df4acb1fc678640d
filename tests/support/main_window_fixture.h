#pragma once

// Opens the main window for a test and, after it, checks that no form or window is left.

#include "app/form_registry.h"
#include "help/about_skribal.h"
#include "help/instructions.h"
#include "transcription/data_entry.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

namespace skribal::test {

// Loads and shows the main window, waits until it is active, and finds its box and dot.
inline void openMainWindow(DataEntry*& form, QPlainTextEdit*& target, QWidget*& dot) {
    form = &forms::instance<DataEntry>();
    forms::Show<DataEntry>();
    QVERIFY(QTest::qWaitForWindowActive(form));
    target = form->findChild<QPlainTextEdit*>(QStringLiteral("Target"));
    dot = form->findChild<QWidget*>(QStringLiteral("Shape1"));
    QVERIFY(target && dot);
}

// Chooses the menu entry of window whose objectName is name, as a click on it would.
inline void triggerMenu(const QWidget& window, const char* name) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY2(action, name);
    action->trigger();
}

// The box's whole text as it holds it, each line break as a line feed.
inline QString boxText(const QPlainTextEdit& box) {
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Unloads the main window (and with it the key windows) and the help windows.
inline void closeAllForms() {
    forms::Unload<Instructions>();
    forms::Unload<AboutSkribal>();
    forms::Unload<DataEntry>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(forms::loadedCount(), 0);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

} // namespace skribal::test

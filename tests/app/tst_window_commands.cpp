/*
 * Drives the main window's commands through its menu and checks which forms the registry holds
 * afterwards. The Symbols Key command is checked against every mix of key-window states and stored
 * key sizes. Other tests cover the help windows, closing the main window, and how the registry
 * loads and unloads. `init` opens a fresh main window and installs a counter for the registry's
 * last-form-unloaded callback, which stands for the program ending. `cleanup` closes all forms, so
 * each test starts from the main window alone.
 */
#include "app/form_registry.h"
#include "help/about_skribal.h"
#include "help/instructions.h"
#include "support/main_window_fixture.h"
#include "symbols_key/phon_sym.h"
#include "symbols_key/phon_sym_large.h"
#include "transcription/data_entry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace skribal;

namespace {

// A form is either absent from the registry, loaded but hidden, or loaded and visible.
enum class State { NotLoaded, Hidden, Shown };

// `isLoaded` is asked first, so checking a form that is not loaded does not load it through
// `instance`.
template <class F> State stateOf() {
    if (!forms::isLoaded<F>())
        return State::NotLoaded;
    return forms::instance<F>().isVisible() ? State::Shown : State::Hidden;
}

// Puts a form into a state. The callers compare the state straight afterwards, so a form that
// `setVisible` fails to load or to hide shows up there.
template <class F> void bringTo(State state) {
    if (state == State::NotLoaded)
        forms::Unload<F>();
    else
        forms::setVisible<F>(state == State::Shown);
}

// Spells a state out for the data rows' names; "?" covers a value outside the enum.
const char* name(State state) {
    switch (state) {
    case State::NotLoaded:
        return "not loaded";
    case State::Hidden:
        return "hidden";
    case State::Shown:
        return "shown";
    }
    return "?";
}

} // namespace

// Lets QTest columns and QFETCH carry State values.
Q_DECLARE_METATYPE(State)

class TestWindowCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void symbolsKey_data();
    void symbolsKey();
    void repeatedClicksShowAWindowWhereItWasLeft();
    void clickAfterASwapShowsTheLargeWindowAgain();
    void clickAfterTheUserClosedAKeyWindowShowsAFreshOne();
    void helpCommandsOpenOneWindowEach_data();
    void helpCommandsOpenOneWindowEach();
    void helpAndAboutOpenTogether();
    void closingTheMainWindow_data();
    void closingTheMainWindow();
    void helpWindowOutlivesTheMainWindow();
    void registryLoadsOnUseAndUnloadsOnlyWhatIsLoaded();
    void windowsWithoutMinimiseButtonComeBack_data();
    void windowsWithoutMinimiseButtonComeBack();

private:
    // Triggers the main window's menu action with the given object name.
    void menu(const char* name) { skribal::test::triggerMenu(*main, name); }

    DataEntry* main = nullptr;
    // Counts calls of the last-form-unloaded callback; the closing tests expect exactly one per
    // program end.
    int programEnds = 0;
};

void TestWindowCommands::init() {
    programEnds = 0;
    // Each test installs the callback again with its count reset, so an ending in one test cannot
    // leak into the next.
    forms::setOnLastFormUnloaded([this] { ++programEnds; });
    QPlainTextEdit* target = nullptr;
    QWidget* dot = nullptr;
    skribal::test::openMainWindow(main, target, dot);
}

void TestWindowCommands::cleanup() {
    skribal::test::closeAllForms();
}

void TestWindowCommands::symbolsKey_data() {
    // -1 leaves `keysize` Empty; 0 and 1 are stored before the command runs.
    QTest::addColumn<int>("keysize"); // -1: Empty
    QTest::addColumn<State>("smallBefore");
    QTest::addColumn<State>("largeBefore");
    QTest::addColumn<State>("smallAfter");
    QTest::addColumn<State>("largeAfter");

    using S = State;
    // With the small size chosen, the command shows the small window unless it is already shown,
    // in which case both windows end hidden. The last two rows show that hiding loads a large
    // window that was not loaded.
    const struct {
        S smallBefore, largeBefore, smallAfter, largeAfter;
    } smallChosen[] = {
        {S::NotLoaded, S::NotLoaded, S::Shown, S::NotLoaded},
        {S::Hidden, S::NotLoaded, S::Shown, S::NotLoaded},
        {S::Hidden, S::Hidden, S::Shown, S::Hidden},
        {S::NotLoaded, S::Hidden, S::Shown, S::Hidden},
        {S::Shown, S::NotLoaded, S::Hidden, S::Hidden},
        {S::Shown, S::Hidden, S::Hidden, S::Hidden},
    };
    // Six rows each for Empty and for 0, since both pick the small window: twelve rows, plus six
    // below for size 1.
    for (const int keysize : {-1, 0}) {
        for (const auto& row : smallChosen)
            QTest::addRow("keysize %s, small %s, large %s", keysize < 0 ? "Empty" : "0",
                          name(row.smallBefore), name(row.largeBefore))
                << keysize << row.smallBefore << row.largeBefore << row.smallAfter
                << row.largeAfter;
    }
    // With size 1 the large window is shown and the small one ends hidden, loading it if needed;
    // if the large window was already shown, both end hidden.
    const struct {
        S smallBefore, largeBefore, smallAfter, largeAfter;
    } largeChosen[] = {
        {S::NotLoaded, S::NotLoaded, S::Hidden, S::Shown},
        {S::NotLoaded, S::Hidden, S::Hidden, S::Shown},
        {S::Hidden, S::Hidden, S::Hidden, S::Shown},
        {S::Hidden, S::NotLoaded, S::Hidden, S::Shown},
        {S::NotLoaded, S::Shown, S::Hidden, S::Hidden},
        {S::Hidden, S::Shown, S::Hidden, S::Hidden},
    };
    for (const auto& row : largeChosen)
        QTest::addRow("keysize 1, small %s, large %s", name(row.smallBefore), name(row.largeBefore))
            << 1 << row.smallBefore << row.largeBefore << row.smallAfter << row.largeAfter;
}

void TestWindowCommands::symbolsKey() {
    QFETCH(int, keysize);
    QFETCH(State, smallBefore);
    QFETCH(State, largeBefore);
    QFETCH(State, smallAfter);
    QFETCH(State, largeAfter);

    // Empty is left untouched, so the last check sees whether the command ever fills it.
    if (keysize >= 0)
        main->keysize = static_cast<std::int16_t>(keysize);
    bringTo<PhonSym>(smallBefore);
    bringTo<PhonSymLarge>(largeBefore);
    QCOMPARE(stateOf<PhonSym>(), smallBefore);
    QCOMPARE(stateOf<PhonSymLarge>(), largeBefore);

    menu("SymbolsKey");
    QCOMPARE(stateOf<PhonSym>(), smallAfter);
    QCOMPARE(stateOf<PhonSymLarge>(), largeAfter);
    // The command neither fills an Empty size nor empties a stored one.
    QCOMPARE(main->keysize.isEmpty(), keysize < 0);
}

void TestWindowCommands::repeatedClicksShowAWindowWhereItWasLeft() {
    menu("SymbolsKey");
    QCOMPARE(stateOf<PhonSym>(), State::Shown);
    PhonSym* small = &forms::instance<PhonSym>();
    QVERIFY(QTest::qWaitForWindowExposed(small));
    // The window is moved only once exposed, so its placement has already settled; the third click
    // must show this same instance at the moved position.
    small->move(small->pos() + QPoint(120, 90));
    const QPoint movedTo = small->pos();

    menu("SymbolsKey");
    QCOMPARE(stateOf<PhonSym>(), State::Hidden);
    QCOMPARE(stateOf<PhonSymLarge>(), State::Hidden);

    menu("SymbolsKey");
    QCOMPARE(stateOf<PhonSym>(), State::Shown);
    QCOMPARE(&forms::instance<PhonSym>(), small);
    QCOMPARE(small->pos(), movedTo);
}

void TestWindowCommands::clickAfterASwapShowsTheLargeWindowAgain() {
    menu("SymbolsKey");
    forms::instance<PhonSym>().magnify_Click();
    // Flushes the deferred deletions so that the small window, unloaded by the swap, is really
    // gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The swap stored size 1, so the later clicks work on the large window.
    QVERIFY(main->keysize == 1);
    QCOMPARE(stateOf<PhonSymLarge>(), State::Shown);
    PhonSymLarge* large = &forms::instance<PhonSymLarge>();

    menu("SymbolsKey");
    QCOMPARE(stateOf<PhonSymLarge>(), State::Hidden);
    QCOMPARE(stateOf<PhonSym>(), State::Hidden);

    menu("SymbolsKey");
    QCOMPARE(stateOf<PhonSymLarge>(), State::Shown);
    QCOMPARE(&forms::instance<PhonSymLarge>(), large);
}

// Closing a key window with its close box unloads it but keeps the stored size, so the next
// command loads and shows a new large window.
void TestWindowCommands::clickAfterTheUserClosedAKeyWindowShowsAFreshOne() {
    main->keysize = 1;
    menu("SymbolsKey");
    PhonSymLarge* first = &forms::instance<PhonSymLarge>();
    QVERIFY(first->close());
    QCOMPARE(stateOf<PhonSymLarge>(), State::NotLoaded);
    QVERIFY(main->keysize == 1);
    // The closed window's deletion is flushed before the command loads a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    menu("SymbolsKey");
    QCOMPARE(stateOf<PhonSymLarge>(), State::Shown);
}

void TestWindowCommands::helpCommandsOpenOneWindowEach_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Instructions") << QStringLiteral("Instruct");
    QTest::newRow("About") << QStringLiteral("About_Skribal");
}

// Each help command opens its window on the first click. On a second click it must reuse that
// window: the mark appended to the label survives, and the count of top-level widgets stays the
// same.
void TestWindowCommands::helpCommandsOpenOneWindowEach() {
    QFETCH(QString, command);
    const bool help = command == QLatin1String("Instruct");
    menu(command.toLatin1().constData());
    Form* window = help ? static_cast<Form*>(&forms::instance<Instructions>())
                        : static_cast<Form*>(&forms::instance<AboutSkribal>());
    QVERIFY(window->isVisible());
    auto* label = window->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(label);
    // A second click must not run the load again: a mark left on the text stays.
    label->setText(label->text() + QStringLiteral("#"));
    const int windowsBefore = int(QApplication::topLevelWidgets().size());

    menu(command.toLatin1().constData());
    QCOMPARE(help ? static_cast<Form*>(&forms::instance<Instructions>())
                  : static_cast<Form*>(&forms::instance<AboutSkribal>()),
             window);
    QVERIFY(label->text().endsWith(QLatin1Char('#')));
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
}

// Both help windows can stand open together; neither is modal, the main window stays enabled, and
// a further main-window command can still be triggered.
void TestWindowCommands::helpAndAboutOpenTogether() {
    menu("Instruct");
    menu("About_Skribal");
    QVERIFY(forms::instance<Instructions>().isVisible());
    QVERIFY(forms::instance<AboutSkribal>().isVisible());
    // Neither blocks the main window.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(main->isEnabled());
    menu("ClearText");
}

void TestWindowCommands::closingTheMainWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("keysize");
    QTest::addColumn<int>("symbolsKeyClicks");
    // Columns: how the main window is closed, the size stored first (-1 leaves it Empty), and how
    // many Symbols Key clicks come before; two clicks show and then hide the small window.
    QTest::newRow("Exit with the large key window shown") << "exit" << 1 << 1;
    QTest::newRow("close box after a hiding click") << "close" << -1 << 2;
    QTest::newRow("Exit right after start") << "exit" << -1 << 0;
    QTest::newRow("close box with the small key window shown") << "close" << 0 << 1;
}

void TestWindowCommands::closingTheMainWindow() {
    QFETCH(QString, how);
    QFETCH(int, keysize);
    QFETCH(int, symbolsKeyClicks);
    if (keysize >= 0)
        main->keysize = static_cast<std::int16_t>(keysize);
    for (int i = 0; i < symbolsKeyClicks; ++i)
        menu("SymbolsKey");

    if (how == QLatin1String("exit"))
        menu("Exit");
    else
        QVERIFY2(main->close(), "closing the main window is never refused");

    // However the main window goes, both key windows are unloaded with it, and the program ends
    // exactly once.
    QVERIFY(!forms::isLoaded<DataEntry>());
    QVERIFY(!forms::isLoaded<PhonSym>());
    QVERIFY(!forms::isLoaded<PhonSymLarge>());
    QCOMPARE(programEnds, 1);
}

// A help window is not unloaded with the main window, so the program ends only when the help
// window is closed too.
void TestWindowCommands::helpWindowOutlivesTheMainWindow() {
    menu("SymbolsKey");
    menu("Instruct");
    Instructions* help = &forms::instance<Instructions>();
    QVERIFY(main->close());
    QVERIFY(!forms::isLoaded<DataEntry>());
    QVERIFY(!forms::isLoaded<PhonSym>());
    QVERIFY(forms::isLoaded<Instructions>());
    QVERIFY(help->isVisible());
    QCOMPARE(programEnds, 0);

    help->close();
    QCOMPARE(programEnds, 1);
}

// Unloading a form that is not loaded does nothing; `loadedCount` still counts only the main
// window. Asking `Visible` loads the form hidden. After an unload and the deletion flush, `Show`
// loads it again; none of this ends the program.
void TestWindowCommands::registryLoadsOnUseAndUnloadsOnlyWhatIsLoaded() {
    forms::Unload<PhonSym>();
    QVERIFY(!forms::isLoaded<PhonSym>());
    QCOMPARE(forms::loadedCount(), 1);

    QVERIFY(!forms::Visible<PhonSym>());
    QVERIFY(forms::isLoaded<PhonSym>());
    forms::Unload<PhonSym>();
    QVERIFY(!forms::isLoaded<PhonSym>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::Show<PhonSym>();
    QVERIFY(forms::instance<PhonSym>().isVisible());
    QCOMPARE(programEnds, 0);
}

void TestWindowCommands::windowsWithoutMinimiseButtonComeBack_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("small key window") << "PhonSym" << true;
    QTest::newRow("large key window") << "PhonSymLarge" << true;
    QTest::newRow("About window") << "AboutSkribal" << true;
    QTest::newRow("main window stays minimised") << "DataEntry" << false;
}

// A window manager may minimise a window that has no minimise button and no taskbar entry;
// nothing would bring it back, so it restores itself.
void TestWindowCommands::windowsWithoutMinimiseButtonComeBack() {
    QFETCH(QString, window);
    QFETCH(bool, comesBack);
    // The main window itself is the case left for the "DataEntry" row.
    Form* form = main;
    if (window == QLatin1String("PhonSym"))
        form = &forms::instance<PhonSym>();
    else if (window == QLatin1String("PhonSymLarge"))
        form = &forms::instance<PhonSymLarge>();
    else if (window == QLatin1String("AboutSkribal"))
        form = &forms::instance<AboutSkribal>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->showMinimized();
    // Two passes of the event loop let the minimising and the window's own restoring be handled
    // before the state is read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(form->isMinimized(), !comesBack);
}

QTEST_MAIN(TestWindowCommands)
#include "tst_window_commands.moc"

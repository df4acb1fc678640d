// Time of keys through the transcription box's whole key path (key event, key codes,
// Target_KeyPress and its translation, insertion), against the same typing into a bare
// QPlainTextEdit of the same size, font and scroll bar policy holding the same text.
//
// Each case runs in paired rounds: in one round batches of iterations go to our box and
// batches of the same length to the bare box, back to back and mirrored (ours, bare, bare,
// ours, or the other way round in the next round), so both meet the same load of the
// machine. The ratio of each round is ours / bare; a table after the run gives their
// median and spread.

#include "app/form_registry.h"
#include "bench/paired_rounds.h"
#include "bench/typed_lines.h"
#include "common/windows1252.h"
#include "platform/ipa_fonts.h"
#include "transcription/data_entry.h"
#include "transcription/keystroke_translation.h"
#include "transcription/transcription_box.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using skribal::DataEntry;
using skribal::TranscriptionBox;
using skribal::bench::PairedRounds;

// Set from the command line (see main).
int roundCount = 30;
int pasteRoundCount = 5;
double roundMilliseconds = 10;

// Text as the box holds it after typing the lines: each inserted code as its
// Windows-1252 character, one line per typed line. Keys that send sequences are left out.
// As one paragraph, the lines are joined by blanks instead.
QString transcriptionText(qsizetype size, bool oneParagraph) {
    QString line;
    QString text;
    text.reserve(size + 100);
    std::size_t next = 0;
    while (text.size() < size) {
        line.clear();
        for (const unsigned char key : skribal::bench::kTypedLines[next]) {
            const auto translation = skribal::translateKey(key);
            if (translation.action == skribal::KeyAction::Insert)
                line += QChar(skribal::unicodeFromWindows1252(translation.code));
        }
        text += line;
        text += oneParagraph ? QLatin1Char(' ') : QLatin1Char('\n');
        next = (next + 1) % skribal::bench::kTypedLines.size();
    }
    text.truncate(size);
    return text;
}

struct TextCase {
    qsizetype size;
    bool oneParagraph;

    std::string name() const { return (oneParagraph ? "paragraph" : "") + std::to_string(size); }
    bool operator==(const TextCase&) const = default;
};

struct Box {
    QPlainTextEdit* edit = nullptr;
    TextCase loaded{-1, false};
};

Box ourBox;
Box bareBox;
std::unique_ptr<QWidget> bareWindow;

// Shows the main window with its Target, and a window of the same size holding a bare box
// at the same place, with the same font and scroll bar policy.
void setUpBoxes() {
    DataEntry& form = skribal::forms::instance<DataEntry>();
    skribal::forms::show(form);
    QApplication::processEvents();
    auto* target = form.findChild<TranscriptionBox*>(QStringLiteral("Target"));
    ourBox.edit = target;

    bareWindow = std::make_unique<QWidget>();
    bareWindow->resize(form.size());
    auto* bare = new QPlainTextEdit(bareWindow.get());
    bare->setGeometry(QRect(target->mapTo(&form, QPoint(0, 0)), target->size()));
    bare->setFont(target->font());
    bare->setHorizontalScrollBarPolicy(target->horizontalScrollBarPolicy());
    bare->setVerticalScrollBarPolicy(target->verticalScrollBarPolicy());
    bare->setLineWrapMode(target->lineWrapMode());
    bareWindow->show();
    QApplication::processEvents();
    bareBox.edit = bare;
}

// Gives the box the focus in the active window, as while the user types into it, and
// runs whatever the last batch left pending.
bool focus(QPlainTextEdit* edit) {
    edit->window()->activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    return QApplication::focusWidget() == edit;
}

// Loads the text (only when it changes) and puts the cursor at its end.
void load(Box& box, const TextCase& text) {
    QPlainTextEdit* edit = box.edit;
    if (!(box.loaded == text) || edit->document()->characterCount() != text.size + 1) {
        edit->setPlainText(transcriptionText(text.size, text.oneParagraph));
        box.loaded = text;
    }
    edit->document()->clearUndoRedoStacks();
    edit->moveCursor(QTextCursor::End);
}

struct KeyPress {
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using KeyPresses = std::vector<KeyPress>;

void sendKey(QWidget* receiver, const KeyPress& keyPress) {
    QKeyEvent press(QEvent::KeyPress, keyPress.key, keyPress.modifiers, keyPress.text);
    QCoreApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, keyPress.key, keyPress.modifiers, keyPress.text);
    QCoreApplication::sendEvent(receiver, &release);
}

const KeyPress kBackspace{Qt::Key_Backspace, QString(QChar(8))};

// One iteration: the keys, then one Backspace per inserted character, and with `paint` the
// events they left pending (the repaint, a sent sequence's posted delivery).
void typeAndErase(QPlainTextEdit* edit, const KeyPresses& keys, qsizetype erase, bool paint) {
    for (const KeyPress& key : keys)
        sendKey(edit, key);
    for (qsizetype i = 0; i < erase; ++i)
        sendKey(edit, kBackspace);
    if (paint)
        QApplication::processEvents();
}

// The same, one function for each side, kept out of line so that a profiler can collect
// one side alone (callgrind --toggle-collect).
[[gnu::noinline]] void oursTypeAndErase(QPlainTextEdit* edit, const KeyPresses& keys,
                                        qsizetype erase, bool paint) {
    typeAndErase(edit, keys, erase, paint);
}
[[gnu::noinline]] void bareTypeAndErase(QPlainTextEdit* edit, const KeyPresses& keys,
                                        qsizetype erase, bool paint) {
    typeAndErase(edit, keys, erase, paint);
}

// One key case: what our box and the bare box are sent, and what each should insert.
struct KeyCase {
    std::string name;
    KeyPresses ours;
    KeyPresses bare;
    QString inserted; // the same in both boxes
};

KeyPress letterKey(QChar ch) {
    const char16_t lower = ch.toLower().unicode();
    const int key = lower >= u'a' && lower <= u'z' ? Qt::Key_A + (lower - u'a') : Qt::Key_unknown;
    return {key, QString(ch)};
}

// The bare box is typed what ours inserts: `e` passes unchanged, `a` becomes `A`.
KeyCase singleKeyCase(char key) {
    const auto translation = skribal::translateKey(key);
    const QChar inserted(skribal::unicodeFromWindows1252(translation.code));
    return {std::string(1, key),
            {letterKey(QLatin1Char(key))},
            {letterKey(inserted)},
            QString(inserted)};
}

// `Y` sends a sequence whose three characters come back through the key path; the bare box
// is typed those three characters as they end up in the box.
KeyCase sequenceKeyCase() {
    QPlainTextEdit* edit = ourBox.edit;
    edit->clear();
    focus(edit);
    sendKey(edit, letterKey(QLatin1Char('Y')));
    QApplication::processEvents();
    KeyCase keyCase{"Y", {letterKey(QLatin1Char('Y'))}, {}, edit->toPlainText()};
    for (const QChar ch : keyCase.inserted)
        keyCase.bare.push_back(letterKey(ch));
    edit->clear();
    ourBox.loaded = {-1, false};
    return keyCase;
}

QString textBeforeCursor(const QPlainTextEdit* edit, qsizetype length) {
    const QTextCursor cursor = edit->textCursor();
    const int inBlock = cursor.positionInBlock();
    return inBlock >= length ? cursor.block().text().mid(inBlock - length, length) : QString();
}

// Sends the keys once and checks that they inserted what they should and that the
// Backspaces took it away again.
const char* checkTyping(QPlainTextEdit* edit, const KeyPresses& keys, const KeyCase& keyCase,
                        qsizetype size) {
    const qsizetype length = keyCase.inserted.size();
    if (length == 0)
        return "the keys insert nothing";
    for (const KeyPress& key : keys)
        sendKey(edit, key);
    if (textBeforeCursor(edit, length) != keyCase.inserted ||
        edit->document()->characterCount() != size + 1 + length)
        return "the keys did not insert the expected characters";
    for (qsizetype i = 0; i < length; ++i)
        sendKey(edit, kBackspace);
    if (edit->document()->characterCount() != size + 1)
        return "Backspace did not remove the keys' characters";
    return nullptr;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU time per iteration, in microseconds, of a batch of `count` iterations. CPU time,
// because the time a loaded machine keeps the process waiting is no part of the key path.
double timeBatch(QPlainTextEdit* edit, const KeyPresses& keys, qsizetype erase, bool paint,
                 int count) {
    const auto iteration = edit == ourBox.edit ? oursTypeAndErase : bareTypeAndErase;
    const double start = threadCpuSeconds();
    for (int i = 0; i < count; ++i)
        iteration(edit, keys, erase, paint);
    return (threadCpuSeconds() - start) * 1e6 / count;
}

struct Case {
    std::string name;
    KeyCase keys;
    TextCase text;
    bool paint;
    PairedRounds rounds;
};

std::vector<std::unique_ptr<Case>>& cases() {
    static std::vector<std::unique_ptr<Case>> all;
    return all;
}

// The rounds' figures as counters of Google Benchmark's own output.
void reportRounds(benchmark::State& state, const PairedRounds& rounds, const std::string& unit) {
    const auto ratio = skribal::bench::spreadOf(rounds.ratios());
    state.counters["ours_" + unit] = skribal::bench::spreadOf(rounds.ours).median;
    state.counters["bare_" + unit] = skribal::bench::spreadOf(rounds.bare).median;
    state.counters["ratio"] = ratio.median;
    state.counters["ratio_q1"] = ratio.q1;
    state.counters["ratio_q3"] = ratio.q3;
}

void pairedKeyPath(benchmark::State& state, Case* pair) {
    const KeyCase& keys = pair->keys;
    const qsizetype erase = keys.inserted.size();
    const qsizetype size = pair->text.size;
    load(ourBox, pair->text);
    load(bareBox, pair->text);
    if (bareBox.edit->viewport()->size() != ourBox.edit->viewport()->size()) {
        state.SkipWithError("the bare box's text area differs in size from the Target's");
        return;
    }
    for (Box* box : {&ourBox, &bareBox}) {
        if (!focus(box->edit)) {
            state.SkipWithError("the box did not get the focus");
            return;
        }
        const KeyPresses& sent = box == &ourBox ? keys.ours : keys.bare;
        if (const char* error = checkTyping(box->edit, sent, keys, size)) {
            state.SkipWithError(error);
            return;
        }
    }

    // The batch length: as many iterations as take our box about one round's time, from
    // the quickest of three batches that take a tenth of it at least.
    focus(ourBox.edit);
    int count = 1;
    while (timeBatch(ourBox.edit, keys.ours, erase, pair->paint, count) * count <
               roundMilliseconds * 100 &&
           count < (1 << 24))
        count *= 2;
    double perIteration = timeBatch(ourBox.edit, keys.ours, erase, pair->paint, count);
    for (int i = 0; i < 2; ++i)
        perIteration =
            std::min(perIteration, timeBatch(ourBox.edit, keys.ours, erase, pair->paint, count));
    count = std::max(1, static_cast<int>(roundMilliseconds * 1000 / perIteration));

    int round = 0;
    for (auto _ : state) {
        // Two batches a side, mirrored (ours, bare, bare, ours, or the other way round), so
        // that a machine speeding up or slowing down during the round weighs on both alike.
        double ours = 0;
        double bare = 0;
        const bool oursFirst = round % 2 == 0;
        for (const bool oursNow : {oursFirst, !oursFirst, !oursFirst, oursFirst}) {
            QPlainTextEdit* edit = oursNow ? ourBox.edit : bareBox.edit;
            focus(edit);
            (oursNow ? ours : bare) +=
                timeBatch(edit, oursNow ? keys.ours : keys.bare, erase, pair->paint, count) / 2;
        }
        pair->rounds.add(ours, bare);
        ++round;
    }

    for (Box* box : {&ourBox, &bareBox}) {
        focus(box->edit);
        if (box->edit->document()->characterCount() != size + 1)
            state.SkipWithError("the text changed size during the run");
    }
    reportRounds(state, pair->rounds, "us");
    state.counters["batch"] = count;
}

// Paste, then a key: Ctrl+V of one paragraph into the empty box, the repaint, then `e`
// typed at its end and its repaint, all through each box's own key handling. Between
// iterations, outside the timing, the box is emptied again.
struct PasteCase {
    std::string name;
    QString pasted;
    bool oursRefuses; // a run too long to lay out: ours refuses the paste with a message
    PairedRounds rounds;
};

std::vector<std::unique_ptr<PasteCase>>& pasteCases() {
    static std::vector<std::unique_ptr<PasteCase>> all;
    return all;
}

const KeyPress kPaste{Qt::Key_V, QString(QChar(22)), Qt::ControlModifier};

void pasteAndType(QPlainTextEdit* edit) {
    sendKey(edit, kPaste);
    QApplication::processEvents();
    sendKey(edit, letterKey(QLatin1Char('e')));
    QApplication::processEvents();
}
[[gnu::noinline]] void oursPasteAndType(QPlainTextEdit* edit) {
    pasteAndType(edit);
}
[[gnu::noinline]] void barePasteAndType(QPlainTextEdit* edit) {
    pasteAndType(edit);
}

// CPU time of one paste and key, in milliseconds, from an empty box.
double timePaste(QPlainTextEdit* edit) {
    edit->clear();
    edit->document()->clearUndoRedoStacks();
    focus(edit);
    const double start = threadCpuSeconds();
    (edit == ourBox.edit ? oursPasteAndType : barePasteAndType)(edit);
    return (threadCpuSeconds() - start) * 1e3;
}

void pairedPaste(benchmark::State& state, PasteCase* pair) {
    QGuiApplication::clipboard()->setText(pair->pasted);
    // Ours shows its message where it refuses; it is closed as soon as it is up.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    closer.start(0);
    for (Box* box : {&ourBox, &bareBox}) {
        timePaste(box->edit);
        const bool refused = box == &ourBox && pair->oursRefuses;
        if (box->edit->document()->toRawText() != (refused ? QString() : pair->pasted) + u'e') {
            state.SkipWithError("the paste and the key did not give the expected text");
            return;
        }
    }
    int round = 0;
    for (auto _ : state) {
        double ours = 0;
        double bare = 0;
        const bool oursFirst = round % 2 == 0;
        for (const bool oursNow : {oursFirst, !oursFirst, !oursFirst, oursFirst})
            (oursNow ? ours : bare) += timePaste(oursNow ? ourBox.edit : bareBox.edit) / 2;
        pair->rounds.add(ours, bare);
        ++round;
    }
    for (Box* box : {&ourBox, &bareBox}) {
        box->edit->clear();
        box->loaded = {-1, false};
    }
    reportRounds(state, pair->rounds, "ms");
}

void registerPasteBenchmarks() {
    const auto add = [](std::string name, QString pasted, bool oursRefuses) {
        auto pair = std::make_unique<PasteCase>();
        pair->name = "pastekey/" + name;
        pair->pasted = std::move(pasted);
        pair->oursRefuses = oursRefuses;
        benchmark::RegisterBenchmark(pair->name.c_str(), pairedPaste, pair.get())
            ->Iterations(pasteRoundCount)
            ->Unit(benchmark::kMillisecond);
        pasteCases().push_back(std::move(pair));
    };
    for (const qsizetype size : {100'000, 1'000'000, 5'000'000})
        add("paragraph" + std::to_string(size), transcriptionText(size, true), false);
    // The longest run ours takes, and one five times longer, which ours refuses; the bare
    // box lays it out in a time that grows with the square of its length.
    const QString letters = QStringLiteral("abdefghijklmnoprstuvwxz");
    add("unbroken20000", letters.repeated(1'000).left(20'000), false);
    add("unbroken100000", letters.repeated(5'000).left(100'000), true);
}

void registerBenchmarks() {
    const std::vector<KeyCase> keyCases = {singleKeyCase('e'), singleKeyCase('a'),
                                           sequenceKeyCase()};
    const TextCase texts[] = {
        {0, false}, {100'000, false}, {1'000'000, false}, {10'000'000, false}, {100'000, true},
    };
    // Grouped by text, so that each text is loaded once.
    for (const TextCase& text : texts) {
        for (const bool paint : {false, true}) {
            for (const KeyCase& keyCase : keyCases) {
                auto pair = std::make_unique<Case>();
                pair->name = std::string(paint ? "keypath_paint/" : "keypath/") + keyCase.name +
                             "/" + text.name();
                pair->keys = keyCase;
                pair->text = text;
                pair->paint = paint;
                benchmark::RegisterBenchmark(pair->name.c_str(), pairedKeyPath, pair.get())
                    ->Iterations(roundCount)
                    ->Unit(benchmark::kMillisecond);
                cases().push_back(std::move(pair));
            }
        }
    }
}

// One table for each kind of case that ran.
template <typename Cases> void printRatios(const char* caseTitle, const Cases& all) {
    bool header = false;
    for (const auto& pair : all) {
        if (pair->rounds.ours.empty())
            continue;
        if (!std::exchange(header, true))
            skribal::bench::printRatioHeader(caseTitle);
        skribal::bench::printRatioRow(pair->name, pair->rounds);
    }
}

// Takes this program's own options (--rounds=N, --round_ms=X, --paste_rounds=N) out of the
// arguments.
void takeOwnOptions(int& argc, char* argv[]) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            roundCount = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--paste_rounds=", 15) == 0)
            pasteRoundCount = std::max(1, std::atoi(argv[i] + 15));
        else if (std::strncmp(argv[i], "--round_ms=", 11) == 0)
            roundMilliseconds = std::max(0.1, std::atof(argv[i] + 11));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    skribal::registerIpaFonts();

    takeOwnOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setUpBoxes();
    registerBenchmarks();
    registerPasteBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    printRatios("case (CPU us/iteration)", cases());
    printRatios("case (CPU ms/iteration)", pasteCases());
    benchmark::Shutdown();

    bareWindow.reset();
    skribal::forms::Unload<DataEntry>();
    return 0;
}

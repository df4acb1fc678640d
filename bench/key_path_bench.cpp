// Time of one key through the transcription box's whole key path (key event, key codes,
// Target_KeyPress and its translation, insertion), side by side with the same key sent to
// a bare QPlainTextEdit of the same size, font and scroll bar policy holding the same text.
//
// One iteration sends the key (press and release) and then Backspace (press and release)
// to the box, so the text keeps its size; both keys go through the box's key path, and
// the bare box gets exactly the same events. After the run a table gives ours / bare.

#include "app/form_registry.h"
#include "bench/typed_lines.h"
#include "common/windows1252.h"
#include "platform/ipa_fonts.h"
#include "transcription/data_entry.h"
#include "transcription/keystroke_translation.h"
#include "transcription/transcription_box.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using skribal::DataEntry;
using skribal::TranscriptionBox;

// Text as the box holds it after typing the lines: each inserted code as its
// Windows-1252 character, one line per typed line. Keys that send sequences are left out.
QString transcriptionText(qsizetype size) {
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
        text += QLatin1Char('\n');
        next = (next + 1) % skribal::bench::kTypedLines.size();
    }
    text.truncate(size);
    return text;
}

enum class Side { Ours, Bare };

struct Box {
    QPlainTextEdit* edit = nullptr;
    qsizetype loadedSize = -1;
};

Box& ourBox() {
    static Box box;
    return box;
}

Box& bareBox() {
    static Box box;
    return box;
}

std::unique_ptr<QWidget>& bareWindow() {
    static std::unique_ptr<QWidget> window;
    return window;
}

// Shows the main window with its Target, and a window of the same size holding a bare box
// at the same place, with the same font and scroll bar policy.
void setUpBoxes() {
    DataEntry& form = skribal::forms::instance<DataEntry>();
    skribal::forms::show(form);
    QApplication::processEvents();
    auto* target = form.findChild<TranscriptionBox*>(QStringLiteral("Target"));
    ourBox().edit = target;

    auto window = std::make_unique<QWidget>();
    window->resize(form.size());
    auto* bare = new QPlainTextEdit(window.get());
    bare->setGeometry(QRect(target->mapTo(&form, QPoint(0, 0)), target->size()));
    bare->setFont(target->font());
    bare->setHorizontalScrollBarPolicy(target->horizontalScrollBarPolicy());
    bare->setVerticalScrollBarPolicy(target->verticalScrollBarPolicy());
    bare->setLineWrapMode(target->lineWrapMode());
    window->show();
    QApplication::processEvents();
    bareBox().edit = bare;
    bareWindow() = std::move(window);
}

void sendKey(QWidget* receiver, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(receiver, &release);
}

// Loads the text (only when the size changes), puts the cursor at its end and gives the
// box the focus in the active window.
bool prepare(Box& box, qsizetype size) {
    QPlainTextEdit* edit = box.edit;
    if (box.loadedSize != size || edit->document()->characterCount() != size + 1) {
        edit->setPlainText(transcriptionText(size));
        box.loadedSize = size;
    }
    edit->document()->clearUndoRedoStacks();
    edit->moveCursor(QTextCursor::End);
    edit->window()->activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    return QApplication::focusWidget() == edit;
}

// One iteration: the key, then Backspace, and with `paint` the repaint they cause. Kept
// out of line so that a profiler can collect this alone (callgrind --toggle-collect).
[[gnu::noinline]] void typeAndErase(QPlainTextEdit* edit, int key, const QString& text,
                                    bool paint) {
    static const QString backspaceText(QChar(8));
    sendKey(edit, key, text);
    sendKey(edit, Qt::Key_Backspace, backspaceText);
    if (paint)
        QApplication::processEvents();
}

QChar charBeforeCursor(const QPlainTextEdit* edit) {
    const QTextCursor cursor = edit->textCursor();
    const int inBlock = cursor.positionInBlock();
    return inBlock > 0 ? cursor.block().text().at(inBlock - 1) : QChar();
}

struct KeyCase {
    char key;   // a lower-case letter
    QChar ours; // what the transcription box inserts for it
};

void keyPath(benchmark::State& state, Side side, KeyCase keyCase, qsizetype size, bool paint) {
    Box& box = side == Side::Ours ? ourBox() : bareBox();
    if (!prepare(box, size)) {
        state.SkipWithError("the box did not get the focus");
        return;
    }
    QPlainTextEdit* edit = box.edit;
    if (edit->viewport()->size() != ourBox().edit->viewport()->size()) {
        state.SkipWithError("the bare box's text area differs in size from the Target's");
        return;
    }
    const int key = Qt::Key_A + (keyCase.key - 'a');
    const QString text(QLatin1Char(keyCase.key));
    const QString backspaceText(QChar(8));
    // The key must insert what it should, and Backspace take it away again.
    sendKey(edit, key, text);
    const QChar expected = side == Side::Ours ? keyCase.ours : QLatin1Char(keyCase.key);
    if (charBeforeCursor(edit) != expected || edit->document()->characterCount() != size + 2) {
        state.SkipWithError("the key did not insert the expected character");
        return;
    }
    sendKey(edit, Qt::Key_Backspace, backspaceText);
    if (edit->document()->characterCount() != size + 1) {
        state.SkipWithError("Backspace did not remove the key's character");
        return;
    }
    QApplication::processEvents();

    for (auto _ : state)
        typeAndErase(edit, key, text, paint);

    QApplication::processEvents();
    if (edit->document()->characterCount() != size + 1)
        state.SkipWithError("the text changed size during the run");
}

struct CaseName {
    std::string group; // everything but the side
    Side side;
};

std::map<std::string, CaseName>& registeredCases() {
    static std::map<std::string, CaseName> cases;
    return cases;
}

void registerBenchmarks() {
    const KeyCase keys[] = {{'e', QLatin1Char('e')}, {'a', QLatin1Char('A')}};
    const qsizetype sizes[] = {0, 100'000, 1'000'000};
    for (const bool paint : {false, true}) {
        for (const qsizetype size : sizes) {
            for (const KeyCase& keyCase : keys) {
                for (const Side side : {Side::Ours, Side::Bare}) {
                    const std::string group = std::string(paint ? "keypath_paint/" : "keypath/") +
                                              keyCase.key + "/" + std::to_string(size);
                    const std::string name = group + (side == Side::Ours ? "/ours" : "/bare");
                    registeredCases()[name] = {group, side};
                    benchmark::RegisterBenchmark(name.c_str(), keyPath, side, keyCase, size, paint)
                        ->Unit(benchmark::kMicrosecond);
                }
            }
        }
    }
}

// The console output, plus the time of each run kept for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.str()].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(reports);
    }

    // Per case: the median CPU time of ours and of the bare box over the repetitions, their
    // ratio, and the lowest and highest ratio of the i-th repetitions. CPU time, because
    // the time a loaded machine keeps the process waiting is no part of the key path.
    void printRatios() const {
        std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> groups;
        for (const auto& [name, times] : times_) {
            const auto it = registeredCases().find(name);
            if (it == registeredCases().end())
                continue;
            auto& sides = groups[it->second.group];
            (it->second.side == Side::Ours ? sides.first : sides.second) = times;
        }
        std::printf("\n%-28s %12s %12s %8s %17s\n", "case (CPU us/iter)", "ours", "bare", "ratio",
                    "per-rep ratios");
        for (const auto& [name, entry] : registeredCases()) {
            if (entry.side != Side::Ours)
                continue;
            const auto found = groups.find(entry.group);
            if (found == groups.end())
                continue;
            const auto& [ours, bare] = found->second;
            if (ours.empty() || bare.empty())
                continue;
            std::vector<double> ratios;
            for (std::size_t i = 0; i < std::min(ours.size(), bare.size()); ++i)
                ratios.push_back(ours[i] / bare[i]);
            const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
            std::printf("%-28s %12.2f %12.2f %7.3fx %7.3f..%-7.3f\n", entry.group.c_str(),
                        median(ours), median(bare), median(ours) / median(bare), *low, *high);
        }
    }

private:
    static double median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t mid = values.size() / 2;
        return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    }

    std::map<std::string, std::vector<double>> times_;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    skribal::registerIpaFonts();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setUpBoxes();
    registerBenchmarks();
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();

    bareWindow().reset();
    skribal::forms::Unload<DataEntry>();
    return 0;
}

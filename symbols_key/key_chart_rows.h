#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skribal {

// One key of the chart and the symbol it gives. `key` is the character typed; `symbol` is
// the symbol in Unicode. The chart's cell draws the codes that typing the key leaves in the
// transcription box (typedText), which the IPA fonts draw as that symbol.
struct KeyPair {
    char key = 0;
    QString symbol;
};

// How the sample of a diacritic is typed.
enum class SampleForm {
    MarkOnX,     // x, then the diacritic's key
    BetweenTwoX, // x, the key, x again: the juncture stands between two sounds
    Alone,       // the key alone: the omission replaces the sound
};

struct KeyDiacritic {
    char key = 0;
    QString sample;
    QString name;
    SampleForm form = SampleForm::MarkOnX;
};

// A row of the key chart: a symbol pair, then either a diacritic (rows 1 to 22) or two
// further symbol pairs (rows 23 to 25).
struct KeyChartRow {
    KeyPair pair;
    std::optional<KeyDiacritic> diacritic;
    std::vector<KeyPair> extraPairs;
};

// The chart's rows, top to bottom. The chart documents the keystroke translation: every
// key shown here, typed into the transcription box, gives the symbol beside it.
const std::vector<KeyChartRow>& keyChartRows();

// What a key cell shows: the character itself, or a word for the space bar and the zero.
QString keyLabel(char key);

// The keys typed to get a diacritic's sample.
std::string sampleKeys(const KeyDiacritic& diacritic);

// The text that typing `keys` leaves in the transcription box: each key goes through the
// keystroke translation, and the characters of a keystroke sequence through it again as
// they are delivered. A refused key leaves nothing. The text is in the IPA fonts' codes,
// each code as its Windows-1252 character, as the box holds it.
QString typedText(std::string_view keys);

} // namespace skribal

/*
 * Holds the key chart's rows and the helpers that fill its cells. Each row pairs a key with its
 * symbol and then has either a diacritic, whose sample is typed with one or two x keys, or two
 * extra key and symbol pairs. typedText gives the text that typing keys leaves: each key goes
 * through translateKey, inserted codes are mapped from Windows-1252 to Unicode, and a sent
 * sequence is expanded with deliveredCharacters and its characters translated in turn.
 */
#include "symbols_key/key_chart_rows.h"

#include "common/windows1252.h"
#include "platform/keystroke_sequence.h"
#include "transcription/keystroke_translation.h"

namespace skribal {
namespace {

// The sample form defaults to a mark on a single x; symbol and sample come from UTF-16, the name
// from Latin-1.
KeyChartRow withDiacritic(char key, const char16_t* symbol, char diacriticKey,
                          const char16_t* sample, const char* name,
                          SampleForm form = SampleForm::MarkOnX) {
    return {{key, QString::fromUtf16(symbol)},
            KeyDiacritic{diacriticKey, QString::fromUtf16(sample), QString::fromLatin1(name), form},
            {}};
}

KeyChartRow withExtraPairs(char key, const char16_t* symbol, char key2, const char16_t* symbol2,
                           char key3, const char16_t* symbol3) {
    return {{key, QString::fromUtf16(symbol)},
            std::nullopt,
            {{key2, QString::fromUtf16(symbol2)}, {key3, QString::fromUtf16(symbol3)}}};
}

} // namespace

const std::vector<KeyChartRow>& keyChartRows() {
    // Built once, on the first call, and kept for the program's lifetime, so the returned
    // reference stays valid.
    static const std::vector<KeyChartRow> rows = {
        withDiacritic('q', u"ʌ", '`', u"xʰ", "aspirated"),
        withDiacritic('c', u"ə", '>', u"x̙", "backed"),
        withDiacritic('A', u"æ", '$', u"x̏", "denasalized"),
        withDiacritic('E', u"ɛ", '^', u"x̪", "dentalized"),
        withDiacritic('U', u"ʊ", '-', u"x̆", "derhotacized"),
        withDiacritic('I', u"ɪ", '.', u"x̥", "devoiced"),
        withDiacritic('O', u"ɔ", '#', u"x̽", "frictionalized"),
        withDiacritic('a', u"ɑ", '<', u"x̟", "fronted"),
        withDiacritic(';', u"a", ' ', u"x x", "juncture", SampleForm::BetweenTwoX),
        withDiacritic('R', u"ɚ", '_', u"x̯", "lateralized"),
        withDiacritic('@', u"ɒ", ':', u"xː", "lengthened"),
        withDiacritic('}', u"ɜ", '*', u"x͈", "nasal emission"),
        withDiacritic('3', u"ɝ", '~', u"x̃", "nasalized"),
        withDiacritic('Y', u"ɑ͡ɪ", '\'', u"x̡", "palatalized"),
        withDiacritic('W', u"ɑ͡ʊ", '(', u"xʷ", "rounded"),
        withDiacritic('\\', u"ɔ͡ɪ", '=', u"x̋", "unaspirated"),
        // The key ? gives the glottal stop; the key / gives the voiced mark below. The
        // fonts' exclamation mark is the click letter ǃ.
        withDiacritic('?', u"ʔ", '!', u"xǃ", "uncertain"),
        withDiacritic('P', u"ɾ", '|', u"x̚", "unreleased"),
        withDiacritic('F', u"θ", ')', u"x̼", "unrounded"),
        withDiacritic('S', u"ʃ", '/', u"x̬", "voiced"),
        withDiacritic('D', u"ð", '&', u"x̄", "weakened"),
        withDiacritic('Z', u"ʒ", '0', u"ø", "omission", SampleForm::Alone),
        withExtraPairs('N', u"ŋ", 'B', u"β", 'K', u"ɸ"),
        withExtraPairs('C', u"tʃ", 'M', u"ɲ", 'y', u"r̄"),
        withExtraPairs('J', u"dʒ", 'L', u"ɣ", '8', u"ʀ"),
    };
    return rows;
}

QString keyLabel(char key) {
    switch (key) {
    // Space and zero are spelled out; any other key shows as its own Latin-1 character.
    case ' ':
        return QStringLiteral("space");
    case '0':
        return QStringLiteral("zero");
    default:
        return QString(QLatin1Char(key));
    }
}

std::string sampleKeys(const KeyDiacritic& diacritic) {
    // For example, lengthened ':' gives "x:", juncture ' ' gives "x x", and omission '0' gives
    // "0".
    switch (diacritic.form) {
    case SampleForm::MarkOnX:
        return {'x', diacritic.key};
    case SampleForm::BetweenTwoX:
        return {'x', diacritic.key, 'x'};
    case SampleForm::Alone:
        return {diacritic.key};
    }
    // Reached only for a form outside the three listed; the sample is then empty.
    return {};
}

QString typedText(std::string_view keys) {
    QString text;
    auto insert = [&text](int keyAscii) {
        const KeyTranslation translation = translateKey(keyAscii);
        // Keys of any other action add nothing themselves.
        if (translation.action == KeyAction::Insert)
            text += QChar(unicodeFromWindows1252(translation.code));
        return translation;
    };
    for (const char key : keys) {
        const KeyTranslation translation = insert(static_cast<unsigned char>(key));
        if (translation.action != KeyAction::SendSequence)
            continue;
        // Typed with Shift when the key is an upper-case letter, as in the box.
        const bool shiftHeld = key >= 'A' && key <= 'Z';
        // Each delivered character is translated once more; a sequence it would send is not
        // expanded, as insert's result is ignored here.
        for (const std::uint8_t ch : deliveredCharacters(translation.sequence, shiftHeld))
            insert(ch);
    }
    return text;
}

} // namespace skribal

#include "transcription/keystroke_translation.h"

#include <array>

namespace skribal {
namespace {

// One entry of a translation table: a result code, or a keystroke sequence. Sequences are
// Windows-1252 bytes in the sender's notation; "{CAPSLOCK}" is one press of Caps Lock and
// \x83 is the tie bar.
struct TableEntry {
    std::uint8_t key;
    std::uint8_t result;
    std::string_view sequence;
};

constexpr std::array<TableEntry, 13> kFirstTable = {{
    {'8', 123, {}},                                     // ʀ
    {'y', 0, "r\xDC"},                                  // r̄
    {'M', 248, {}},                                     // ɲ
    {'B', 66, {}},                                      // β
    {'L', 196, {}},                                     // ɣ
    {'0', 79, {}},                                      // omission
    {'K', 184, {}},                                     // ɸ
    {'c', 171, {}},                                     // ə
    {'q', 195, {}},                                     // ʌ
    {'O', 141, {}},                                     // ɔ
    {'R', 212, {}},                                     // ɚ
    {'A', 81, {}},                                      // æ
    {'3', 0, "{CAPSLOCK}\xCE{CAPSLOCK}\xD5{CAPSLOCK}"}, // ɝ
}};

// The rule for a: a gives ɑ, which the fonts draw under A.
constexpr std::uint8_t kRuleForAKey = 'a';
constexpr std::uint8_t kRuleForAResult = 'A';

constexpr std::array<TableEntry, 32> kSecondTable = {{
    {';', 97, {}},                                        // a
    {'@', 129, {}},                                       // ɒ
    {'}', 206, {}},                                       // ɜ
    {'P', 82, {}},                                        // ɾ
    {'C', 0, "{CAPSLOCK}t{CAPSLOCK}S{CAPSLOCK}"},         // tʃ
    {'J', 0, "{CAPSLOCK}d{CAPSLOCK}Z{CAPSLOCK}"},         // dʒ
    {'F', 84, {}},                                        // θ
    {'?', 47, {}},                                        // ʔ
    {'Y', 0, "{CAPSLOCK}A{CAPSLOCK}\x83I{CAPSLOCK}"},     // ɑ͡ɪ
    {'W', 0, "{CAPSLOCK}A{CAPSLOCK}\x83U{CAPSLOCK}"},     // ɑ͡ʊ
    {'\\', 0, "{CAPSLOCK}\x8D{CAPSLOCK}\x83I{CAPSLOCK}"}, // ɔ͡ɪ
    {'`', 72, {}},                                        // aspirated
    {'>', 170, {}},                                       // backed
    {'$', 37, {}},                                        // denasalized
    {'^', 53, {}},                                        // dentalized
    {'-', 40, {}},                                        // derhotacized
    {'.', 165, {}},                                       // devoiced
    {'<', 43, {}},                                        // fronted
    {'#', 126, {}},                                       // frictionalized
    {'+', 32, {}},                                        // juncture
    {'_', 57, {}},                                        // lateralized
    {':', 249, {}},                                       // lengthened
    {'*', 45, {}},                                        // nasal emission
    {'~', 41, {}},                                        // nasalized
    {'\'', 166, {}},                                      // palatalized
    {'(', 87, {}},                                        // rounded
    {'=', 218, {}},                                       // unaspirated
    {'!', 151, {}},                                       // uncertain
    {'|', 124, {}},                                       // unreleased
    {')', 209, {}},                                       // unrounded
    {'/', 164, {}},                                       // voiced
    {'&', 35, {}},                                        // weakened
}};

// Codes that pass unchanged when typed.
constexpr std::array<std::uint8_t, 68> kAcceptedSet = {
    13,  32,  35,  37,  40,  41,  43,  45,  47,  53,  57,  65,  66,  68,  69,  72,  73,
    76,  78,  81,  82,  83,  84,  85,  87,  90,  97,  98,  100, 101, 102, 103, 104, 105,
    106, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117, 118, 119, 120, 122, 124, 126,
    129, 131, 141, 164, 165, 166, 170, 171, 184, 195, 206, 209, 212, 213, 218, 224, 249};

// Let through besides the accepted set: Backspace; Ctrl+C, V, X, Z for the box's own
// editing; and two macron variants.
constexpr std::array<std::uint8_t, 7> kExtraAccepted = {8, 3, 22, 24, 26, 219, 220};

constexpr KeyTranslation fromEntry(const TableEntry& entry) {
    if (!entry.sequence.empty())
        return {KeyAction::SendSequence, 0, entry.sequence};
    return {KeyAction::Insert, entry.result, {}};
}

// The five parts consulted in order, folded into one answer per code.
constexpr std::array<KeyTranslation, 256> buildLookup() {
    std::array<KeyTranslation, 256> lookup{};
    std::array<bool, 256> decided{};
    auto decide = [&](std::uint8_t code, KeyTranslation outcome) {
        if (!decided[code]) {
            lookup[code] = outcome;
            decided[code] = true;
        }
    };
    for (const auto& entry : kFirstTable)
        decide(entry.key, fromEntry(entry));
    decide(kRuleForAKey, {KeyAction::Insert, kRuleForAResult, {}});
    for (const auto& entry : kSecondTable)
        decide(entry.key, fromEntry(entry));
    for (auto code : kAcceptedSet)
        decide(code, {KeyAction::Insert, code, {}});
    for (auto code : kExtraAccepted)
        decide(code, {KeyAction::Insert, code, {}});
    return lookup; // every code not decided stays Refuse
}

constexpr std::array<KeyTranslation, 256> kLookup = buildLookup();

} // namespace

KeyTranslation translateKey(int keyAscii) {
    if (keyAscii < 0 || keyAscii > 255)
        return {};
    return kLookup[static_cast<std::size_t>(keyAscii)];
}

} // namespace skribal

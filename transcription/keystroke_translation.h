#pragma once

#include <cstdint>
#include <string_view>

namespace skribal {

// What becomes of one key press in the transcription box.
enum class KeyAction {
    Insert,       // the box inserts `code` (which may be the typed code itself)
    SendSequence, // the key is swallowed and `sequence` goes to the keystroke sender
    Refuse,       // the key is swallowed and the user is told "You cannot enter this symbol"
};

struct KeyTranslation {
    KeyAction action = KeyAction::Refuse;
    std::uint8_t code = 0;     // Insert only
    std::string_view sequence; // SendSequence only, in the sender's notation
};

// The translation of one typed Windows-1252 code (KeyAscii). Codes outside 0..255, which
// the code page never produces, are refused.
KeyTranslation translateKey(int keyAscii);

// The refusal's message.
inline constexpr std::string_view kRefusalMessage = "You cannot enter this symbol";

} // namespace skribal

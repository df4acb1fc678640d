/*
 * Works out what a keystroke sequence types: Caps Lock markers flip a local flag, letters take
 * their case from Shift and that flag, and other bytes pass unchanged.
 */
#include "platform/keystroke_sequence.h"

namespace skribal {
namespace {

bool isAsciiUpper(std::uint8_t ch) {
    return ch >= 'A' && ch <= 'Z';
}
bool isAsciiLower(std::uint8_t ch) {
    return ch >= 'a' && ch <= 'z';
}

} // namespace

std::vector<std::uint8_t> deliveredCharacters(std::string_view sequence, bool shiftHeld) {
    std::vector<std::uint8_t> delivered;
    bool capsLock = false;
    while (!sequence.empty()) {
        if (sequence.starts_with(kCapsLockPress)) {
            capsLock = !capsLock;
            sequence.remove_prefix(kCapsLockPress.size());
            continue;
        }
        auto ch = static_cast<std::uint8_t>(sequence.front());
        sequence.remove_prefix(1);
        if (isAsciiUpper(ch) || isAsciiLower(ch)) {
            const bool shifted = shiftHeld || isAsciiUpper(ch);
            // Caps Lock inverts the shift: 'A' with Caps Lock on gives 'a', and 'q' with Shift
            // held gives 'Q'.
            const bool upper = shifted != capsLock;
            // Setting bit 0x20 gives the lower-case letter.
            const auto base = static_cast<std::uint8_t>(ch | 0x20);
            ch = upper ? static_cast<std::uint8_t>(base - 0x20) : base;
        }
        delivered.push_back(ch);
    }
    return delivered;
}

} // namespace skribal

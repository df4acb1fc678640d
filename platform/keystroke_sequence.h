#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace skribal {

// The characters that a keystroke sequence delivers, in order. The sequence is
// Windows-1252 text in the sender's notation: "{CAPSLOCK}" toggles Caps Lock, every other
// byte types that character.
//
// Letters change case as on Windows while the key that started the sequence is still
// held: with Shift down every letter is shifted, so it arrives upper-case while Caps Lock
// is off and lower-case while on; without Shift only upper-case letters are shifted.
// Caps Lock starts off within each sequence and the keyboard's real state is never used
// or changed, so an upper-case key typed with Caps Lock behaves as one typed with Shift.
std::vector<std::uint8_t> deliveredCharacters(std::string_view sequence, bool shiftHeld);

inline constexpr std::string_view kCapsLockPress = "{CAPSLOCK}";

} // namespace skribal

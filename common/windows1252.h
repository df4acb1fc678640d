#pragma once

#include <cstdint>
#include <optional>

// The transcription is a string of 8-bit font codes; in memory and on the clipboard each
// code is the Unicode character that Windows-1252 gives it. The five codes Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand as U+0081 etc., as Windows does.
namespace skribal {

char16_t unicodeFromWindows1252(std::uint8_t code);

// The Windows-1252 code of a character, or nothing where the code page has none.
std::optional<std::uint8_t> windows1252FromUnicode(char32_t ch);

} // namespace skribal

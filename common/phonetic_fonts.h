#pragma once

#include <array>
#include <string_view>

namespace skribal {

// The three IPA fonts of the font list, in its order; the first is the box's design font.
inline constexpr std::array<std::string_view, 3> kPhoneticFontNames = {
    "SILDoulosIPA", "SILManuscriptIPA", "SILSophiaIPA"};
inline constexpr std::string_view kDesignFontName = kPhoneticFontNames[0];
inline constexpr float kDesignFontSize = 24.0f;

} // namespace skribal

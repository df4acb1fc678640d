#pragma once

#include <string_view>

namespace skribal {

inline constexpr std::string_view kKeyWindowCaption = "Phonetic Symbols Key";

// The hint beside the chart. Its colour words name the chart's cell colours.
inline constexpr std::string_view kKeyHintText =
    "Type the character on the left (purple or violet column) to enter the symbol on the right "
    "(green or blue column). Hold down the {Shift} key as needed. All symbols not shown are "
    "entered as lower case letters on the keyboard. Diphthongs not shown are entered as vowels "
    "in sequence.";

inline constexpr std::string_view kIncreaseKeyTip = "increase size of key";
inline constexpr std::string_view kReduceKeyTip = "reduce size of key";

} // namespace skribal

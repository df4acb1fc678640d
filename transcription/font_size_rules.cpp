/*
 * Computes the size buttons' next font size and the transcription box's size for a client area,
 * answering nothing when no change applies.
 */
#include "transcription/font_size_rules.h"

#include <algorithm>

namespace skribal {
namespace {

constexpr float kStep = 1.0f;
constexpr int kWidthMargin = 20;
constexpr int kHeightMargin = 50;

} // namespace

std::optional<float> increasedFontSize(float current) {
    if (current < kLargestFontSize)
        return current + kStep;
    return std::nullopt;
}

std::optional<float> decreasedFontSize(float current) {
    if (current > kSmallestFontSize)
        return current - kStep;
    return std::nullopt;
}

std::optional<BoxSize> fittedBoxSize(int clientWidth, int clientHeight) {
    if (clientWidth == 0)
        return std::nullopt;
    // Example: a 300 by 40 client area gives a box 280 wide and 0 high.
    return BoxSize{std::max(0, clientWidth - kWidthMargin),
                   std::max(0, clientHeight - kHeightMargin)};
}

} // namespace skribal

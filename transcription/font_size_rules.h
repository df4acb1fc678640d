#pragma once

#include <optional>

namespace skribal {

// The size buttons step the box's font by one point, each only while the size the box
// reports is strictly inside its bound; the bounds test the size before the step.
inline constexpr float kLargestFontSize = 60.0f;
inline constexpr float kSmallestFontSize = 8.0f;

std::optional<float> increasedFontSize(float current);
std::optional<float> decreasedFontSize(float current);

struct BoxSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const BoxSize&, const BoxSize&) = default;
};

// The transcription box's size for a client area, or nothing while the window reports a
// client width of 0 (minimised). A client area too small for the margins gives 0, never
// a negative size.
std::optional<BoxSize> fittedBoxSize(int clientWidth, int clientHeight);

} // namespace skribal

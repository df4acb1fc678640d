#pragma once

#include <cstdint>
#include <optional>

namespace skribal {

// The size of key window last chosen: Empty until the first swap, then 0 (small) or 1
// (large). Empty compares equal to 0 and unequal to 1, so the small window counts as
// chosen until the user swaps.
class KeySize {
public:
    KeySize() = default;
    KeySize& operator=(std::int16_t value) {
        value_ = value;
        return *this;
    }

    bool isEmpty() const { return !value_.has_value(); }
    std::int16_t value() const { return value_.value_or(0); }

    friend bool operator==(const KeySize& size, int number) { return size.value() == number; }

private:
    std::optional<std::int16_t> value_;
};

} // namespace skribal

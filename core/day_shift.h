#pragma once
// N, the signed number of counted days the offset search walks, as a user types it: on the
// command line and in the batches' lines alike.

#include "core/counting.h"
#include <cstdint>
#include <optional>
#include <string_view>

namespace periodix {

// A whole number from -kMaxDayShift to kMaxDayShift, with a sign or none; the minus sign may
// also be U+2212 (UTF-8). Blanks and tabs around it are taken away, and nothing else: any other
// text is none (nothing).
std::optional<std::int32_t> readDayShift(std::string_view text);

// N's digits, read from `at` up to the first character that is no decimal digit (or `end`):
// where they end, and their value, negated when `negative`, or none when there are none or it
// lies beyond kMaxDayShift. Leading zeros are taken. readDayShift once the blanks and the sign
// are read; inline, for the batches' lines in their usual form.
struct DayShiftDigits {
    const char* end;
    std::optional<std::int32_t> value;
};
inline DayShiftDigits readDayShiftDigits(const char* at, const char* end, bool negative) {
    const char* const first = at;
    std::int32_t value = 0;
    for (; at < end; ++at) {
        const unsigned digit = unsigned(static_cast<unsigned char>(*at)) - '0';
        if (digit > 9)
            break;
        // Once beyond the limit it stays there, however many digits follow.
        if (value <= kMaxDayShift)
            value = value * 10 + std::int32_t(digit);
    }
    if (at == first || value > kMaxDayShift)
        return {at, std::nullopt};
    return {at, negative ? -value : value};
}

} // namespace periodix

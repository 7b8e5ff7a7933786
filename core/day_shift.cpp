/*
 * Strips blanks and at most one sign, then leaves digits and range to readDayShiftDigits, so "+-5"
 * is refused.
 */
#include "core/day_shift.h"

#include "core/text.h"

namespace periodix {

std::optional<std::int32_t> readDayShift(std::string_view text) {
    text = blankTrimmed(text);
    bool negative = false;
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    } else if (text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    } else if (text.starts_with("\xE2\x88\x92")) {
        negative = true;
        text.remove_prefix(3);
    }
    const char* const end = text.data() + text.size();
    const DayShiftDigits read = readDayShiftDigits(text.data(), end, negative);
    // The digits must reach the end: "1 2" stops at the inner blank and is refused.
    if (read.end != end)
        return std::nullopt;
    return read.value;
}

} // namespace periodix

#include "core/day_shift.h"

#include "core/counting.h"
#include "core/text.h"
#include <algorithm>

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
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    if (text.size() > 4)
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    if (value > kMaxDayShift)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace periodix

#pragma once
// N, the signed number of counted days the offset search walks, as a user types it: on the
// command line and in the batches' lines alike.

#include <cstdint>
#include <optional>
#include <string_view>

namespace periodix {

// A whole number from -kMaxDayShift to kMaxDayShift, with a sign or none; the minus sign may
// also be U+2212 (UTF-8). Blanks and tabs around it are taken away, and nothing else: any other
// text is none (nothing).
std::optional<std::int32_t> readDayShift(std::string_view text);

} // namespace periodix

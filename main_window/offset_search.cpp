#include "counting.h"

namespace periodix {

// TODO: implemented next.
OffsetResult searchOffset(DayNumber start, std::int32_t, const CalcInputs&, const HolidayTable&) {
    OffsetResult result;
    result.resultDay = start;
    return result;
}

} // namespace periodix

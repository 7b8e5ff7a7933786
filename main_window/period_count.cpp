#include "counting.h"

namespace periodix {

// TODO: implemented next.
PeriodResult countPeriod(DayNumber, DayNumber, const CalcInputs&, const HolidayTable&) {
    return {};
}

} // namespace periodix

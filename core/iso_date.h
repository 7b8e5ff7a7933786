#pragma once
// Calendar dates written as ISO 8601 calendar dates, YYYY-MM-DD, from 0001-01-01 to 9999-12-31:
// the one date form of the command line and of holiday import and export.

#include "core/day_serial.h"
#include "core/result.h"
#include <QString>
#include <optional>
#include <string_view>

namespace periodix {

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Exactly YYYY-MM-DD, a real calendar day; nothing around it. A problem (Invalid) says why the
// text is none, for a message ("the month is 13; months run from 01 to 12").
Result<CivilDate> parseIsoCivil(std::string_view text);
Result<DayNumber> parseIsoDate(std::string_view text);
Result<DayNumber> parseIsoDate(const QString& text);

// A day as a user writes one on the command line and in batch lines: YYYY-MM-DD, or "today" in
// any case, which is `today`. (A batch takes today once for all its lines, so that a batch
// running over midnight gives one answer for every line.)
Result<CivilDate> readUserDay(std::string_view text, const CivilDate& today);
// The same with today read through the clock of core/clock.h.
Result<CivilDate> parseUserCivil(std::string_view text);
Result<DayNumber> parseUserDate(const QString& text);

QString formatIsoDate(DayNumber day);
// Into `out`, which has room for 10 characters.
void formatIsoDate(DayNumber day, char* out);

} // namespace periodix

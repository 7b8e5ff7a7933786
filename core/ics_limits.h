#pragma once
// What an iCalendar text may hold before libical is given it. libical parses nested components
// recursively (and frees them recursively), so a file nested deeply enough overflows the stack;
// and it spends time growing with the square of a line's length and of its parameters. No
// calendar of holidays comes near these bounds; a text that passes them parses in a fraction of a
// second, so the holiday list's import can run where the window waits for it.

#include "core/result.h"
#include <QByteArray>

namespace periodix {

struct IcsLimits {
    int depth = 16;                   // components inside components, VCALENDAR included
    qsizetype lineBytes = 64 * 1024;  // a content line, its folded parts joined
    qsizetype contentLines = 50000;   // content lines, folded parts joined
    qsizetype physicalLines = 250000; // lines as the file breaks them, folds included
    int parameters = 16;              // parameters of one property
    qsizetype allParameters = 100000; // parameters of all properties together
};

inline constexpr IcsLimits kIcsLimits{};

// Checks the text of an .ics file (its byte order mark already removed) against the limits. A
// problem (TooLarge) says which bound the text passes and where, in words that follow "Cannot
// import FILE: ".
Result<void> checkIcsLimits(const QByteArray& text, const IcsLimits& limits = kIcsLimits);

} // namespace periodix

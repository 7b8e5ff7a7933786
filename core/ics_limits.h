#pragma once
// What an iCalendar text may hold before libical is given it. libical parses nested components
// recursively (and frees them recursively), so a file nested deeply enough overflows the stack;
// it spends time growing with the square of a line's length and of its parameters; and it makes
// a property of its own of every value a comma parts, each with a copy of the line's parameters,
// keeping the first 500 values of a line and dropping the rest without a word. No calendar of
// holidays comes near these bounds; a text that passes them parses in a fraction of a second, so
// the holiday list's import can run where the window waits for it.

#include "core/result.h"
#include <QByteArray>

namespace periodix {

struct IcsLimits {
    int depth = 16;                   // components inside components, VCALENDAR included
    qsizetype lineBytes = 64 * 1024;  // a content line, its folded parts joined
    qsizetype contentLines = 50000;   // content lines, folded parts joined
    qsizetype physicalLines = 250000; // lines as the file breaks them, folds included
    int parameters = 16;              // parameters of one property
    // Parameters of all properties together, a line's counted once for each of its values, as
    // libical copies them.
    qsizetype allParameters = 100000;
    // Values of one line: one, and one more for each comma that no backslash escapes, as libical
    // splits them. libical's own limit, which it meets silently, is 500.
    int values = 500;
    qsizetype allValues = 100000; // values of all lines together
};

inline constexpr IcsLimits kIcsLimits{};

// Checks the text of an .ics file (its byte order mark already removed) against the limits. A
// problem (TooLarge) says which bound the text passes and where, in words that follow "Cannot
// import FILE: ".
Result<void> checkIcsLimits(const QByteArray& text, const IcsLimits& limits = kIcsLimits);

} // namespace periodix

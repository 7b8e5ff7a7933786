/*
 * Declares the options that counting and shifting share, and later reads them into a CalcSetup.
 * addCalcOptions() has to run before the parser processes the arguments, and readCalcOptions()
 * after it. Both spell the option names as literals, which must stay the same.
 */
#include "cli/calc_options.h"

namespace periodix::cli {

void addCalcOptions(QCommandLineParser& parser) {
    parser.addOption({QStringLiteral("weekdays"),
                      QStringLiteral("The weekdays that count: Mon-Fri, Sat,Sun, mon,wed,fri, or "
                                     "seven digits from Monday such as 1111100 (default: all "
                                     "seven)."),
                      QStringLiteral("days")});
    parser.addOption({QStringLiteral("holidays-count"),
                      QStringLiteral("Holidays on counted weekdays count as days, as when the "
                                     "window's \"Holidays\" box is ticked (default: they are left "
                                     "out).")});
    parser.addOption(holidaysFileOption());
    parser.addOption(noHolidaysOption());
    parser.addOption({QStringLiteral("json"), QStringLiteral("Prints one JSON object.")});
}

// An empty result means every option was read. On a bad one, `setup` keeps what was filled in
// before it, so callers should not use it then.
std::optional<int> readCalcOptions(const Command& command, const QCommandLineParser& parser,
                                   CalcSetup& setup) {
    setup.inputs.weekdays.fill(true);
    if (parser.isSet(QStringLiteral("weekdays"))) {
        QString problem;
        const auto ticks = parseWeekdays(parser.value(QStringLiteral("weekdays")), problem);
        if (!ticks)
            return command.fail(kBadInput, QStringLiteral("--weekdays: ") + problem);
        setup.inputs.weekdays = *ticks;
    }
    setup.inputs.holidaysCount = parser.isSet(QStringLiteral("holidays-count"));
    setup.json = parser.isSet(QStringLiteral("json"));
    // The source is settled first, because readHolidayList() loads the table from it; the status
    // of that load becomes the result.
    HolidaySource source;
    if (const auto status = chooseHolidays(command, parser, true, source))
        return status;
    return readHolidayList(command, source, setup.table);
}

} // namespace periodix::cli

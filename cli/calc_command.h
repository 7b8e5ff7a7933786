#pragma once
// The words that calculate, count and shift: the options they share (the weekdays that count,
// whether holidays count, the holiday file, calendars of exact dates, JSON output), read here
// once for both, and how they show a result: short text lines, or one JSON object.

#include "cli/command.h"
#include "core/counting.h"

namespace periodix::cli {

class JsonObject;

struct CalcSetup {
    CalcInputs inputs;
    HolidayList holidays;
    // Holidays on exact dates, of the calendars --calendar names.
    HolidayList dated;
    bool json = false;
};

class CalcCommand : public Command {
protected:
    // Adds the shared options before the word's own.
    explicit CalcCommand(Declaration declaration);

    // What the word checks before the shared options are read. An exit status ends the word.
    virtual std::optional<int> prepare(const QCommandLineParser&) { return std::nullopt; }
    // Calculates with the shared options read.
    virtual int calculate(const QCommandLineParser& parser, CalcSetup& setup) = 0;

    // The lines of a text result after its first: the days of each weekday, and the holidays met.
    static QString countersText(const DayCounters& counters, const HolidaysMet& met);
    // The members of a JSON result after its own: the days of each weekday, and the holidays met.
    static void addCounters(JsonObject& json, const DayCounters& counters, const HolidaysMet& met);

private:
    int run(const QCommandLineParser& parser) final;
};

} // namespace periodix::cli

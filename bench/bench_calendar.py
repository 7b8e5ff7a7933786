"""The calendar of exact dates the benchmarks count with, beside the 99 annual holidays: twenty
years (2010 to 2029) of twelve holidays that move from year to year, 240 dates in all; and two
more of the same kind (variants 1 and 2, on other days) for the cases with three calendars.
Keep it in step with calendarHolidays() in bench/bench_inputs.h."""

import datetime as dt

FIRST_YEAR = 2010
LAST_YEAR = 2029


def calendar_dates(variant=0):
    """The calendar's dates, in order."""
    dates = []
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for k in range(12):
            dates.append(dt.date(year, 1, 1) + dt.timedelta(
                days=k * 30 + (k * 31 + year * 11 + variant * 5) % 28))
    return dates


def calendar_csv(variant=0):
    """The calendar as a .csv file Periodix reads with --calendar."""
    lines = ["date,name"]
    for i, day in enumerate(calendar_dates(variant)):
        lines.append(f"{day.isoformat()},Moving {i % 12 + 1}")
    return ("\n".join(lines) + "\n").encode()


def calendar_ics(variant=0):
    """The calendar as an .ics file, one all-day event a date, as calendars are published."""
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Periodix benchmarks//EN"]
    for i, day in enumerate(calendar_dates(variant)):
        lines += ["BEGIN:VEVENT", f"UID:{day:%Y%m%d}-{variant}-{i}@bench.example",
                  "DTSTAMP:20240101T000000Z", f"DTSTART;VALUE=DATE:{day:%Y%m%d}",
                  f"DTEND;VALUE=DATE:{day + dt.timedelta(days=1):%Y%m%d}",
                  f"SUMMARY:Moving {i % 12 + 1}", "END:VEVENT"]
    lines.append("END:VCALENDAR")
    return "".join(line + "\r\n" for line in lines).encode()

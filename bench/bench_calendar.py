"""The calendar of exact dates the benchmarks count with, beside the 99 annual holidays: twenty
years (2010 to 2029) of twelve holidays that move from year to year, 240 dates in all. Keep it
in step with calendarHolidays() in bench/bench_inputs.h."""

import datetime as dt

FIRST_YEAR = 2010
LAST_YEAR = 2029


def calendar_dates():
    """The calendar's dates, in order."""
    dates = []
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for k in range(12):
            dates.append(dt.date(year, 1, 1) + dt.timedelta(days=k * 30 + (k * 31 + year * 11) % 28))
    return dates


def calendar_csv():
    """The calendar as a .csv file Periodix reads with --calendar."""
    lines = ["date,name"]
    for i, day in enumerate(calendar_dates()):
        lines.append(f"{day.isoformat()},Moving {i % 12 + 1}")
    return ("\n".join(lines) + "\n").encode()

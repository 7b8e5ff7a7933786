#!/usr/bin/python3
"""Writes germany-2025-2027.ics: Germany's nationwide public holidays of 2025 to 2027, one
all-day event per holiday and year, as public-holiday calendars publish them.

Usage:
    /usr/bin/python3 tests/data/make_germany_holidays.py [OUTPUT]

The holidays that follow Easter (Karfreitag, Ostermontag, Christi Himmelfahrt, Pfingstmontag)
fall on another date each year; Easter Sunday comes from the Gregorian computus (the anonymous
Gregorian algorithm of Meeus, Jones and Butcher). The tests count with these dates and import
them, so the file is written once and kept with the tests; run this again only to change it.
"""

import datetime as dt
import os
import sys

YEARS = range(2025, 2028)


def easter_sunday(year):
    a = year % 19
    b, c = divmod(year, 100)
    d, e = divmod(b, 4)
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = divmod(c, 4)
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month, day = divmod(h + l - 7 * m + 114, 31)
    return dt.date(year, month, day + 1)


def holidays(year):
    easter = easter_sunday(year)
    return [
        (dt.date(year, 1, 1), "Neujahr"),
        (easter - dt.timedelta(days=2), "Karfreitag"),
        (easter + dt.timedelta(days=1), "Ostermontag"),
        (dt.date(year, 5, 1), "Tag der Arbeit"),
        (easter + dt.timedelta(days=39), "Christi Himmelfahrt"),
        (easter + dt.timedelta(days=50), "Pfingstmontag"),
        (dt.date(year, 10, 3), "Tag der Deutschen Einheit"),
        (dt.date(year, 12, 25), "1. Weihnachtstag"),
        (dt.date(year, 12, 26), "2. Weihnachtstag"),
    ]


def ics_calendar(product, name, events):
    """An iCalendar file of all-day events, each (uid, day, summary), lines ended by CR LF."""
    lines = [
        "BEGIN:VCALENDAR",
        "VERSION:2.0",
        f"PRODID:-//Periodix tests//{product}",
        "CALSCALE:GREGORIAN",
        f"X-WR-CALNAME:{name}",
    ]
    for uid, day, summary in events:
        lines += [
            "BEGIN:VEVENT",
            f"UID:{uid}",
            "DTSTAMP:20241201T000000Z",
            f"DTSTART;VALUE=DATE:{day:%Y%m%d}",
            f"DTEND;VALUE=DATE:{day + dt.timedelta(days=1):%Y%m%d}",
            f"SUMMARY:{summary}",
            "TRANSP:TRANSPARENT",
            "END:VEVENT",
        ]
    lines.append("END:VCALENDAR")
    return "".join(line + "\r\n" for line in lines)


def calendar():
    return ics_calendar(
        "Feiertage Deutschland//DE", "Feiertage Deutschland 2025-2027",
        [(f"{day:%Y%m%d}-{name.lower().replace(' ', '-').replace('.', '')}@feiertage.example",
          day, name)
         for year in YEARS for day, name in holidays(year)])


def main():
    # The computus, checked against Easter Sundays known from the church calendar.
    for known in (dt.date(2000, 4, 23), dt.date(2019, 4, 21), dt.date(2024, 3, 31),
                  dt.date(2025, 4, 20), dt.date(2038, 4, 25)):
        assert easter_sunday(known.year) == known, known
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "germany-2025-2027.ics")
    with open(out, "w", encoding="utf-8", newline="") as file:
        file.write(calendar())


if __name__ == "__main__":
    main()

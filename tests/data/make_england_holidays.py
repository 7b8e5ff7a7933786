#!/usr/bin/python3
"""Writes england-wales-2025-2028.ics: the bank holidays of England and Wales, 2025 to 2028, one
all-day event per holiday and year, as the published bank-holiday calendars give them.

Usage:
    /usr/bin/python3 tests/data/make_england_holidays.py [OUTPUT]

Good Friday and Easter Monday follow Easter; the May and August holidays fall on a Monday of
their month; New Year's Day, Christmas Day and Boxing Day that fall on a weekend are given a
substitute day, the next weekday not yet a holiday. The file is written once and kept with the
tests (checked here against the published dates); run this again only to change it.
"""

import datetime as dt
import os
import sys

from make_germany_holidays import easter_sunday, ics_calendar

YEARS = range(2025, 2029)

# As published for England and Wales.
PUBLISHED = {
    2025: ["01-01", "04-18", "04-21", "05-05", "05-26", "08-25", "12-25", "12-26"],
    2026: ["01-01", "04-03", "04-06", "05-04", "05-25", "08-31", "12-25", "12-28"],
    2027: ["01-01", "03-26", "03-29", "05-03", "05-31", "08-30", "12-27", "12-28"],
    2028: ["01-03", "04-14", "04-17", "05-01", "05-29", "08-28", "12-25", "12-26"],
}


def monday(year, month, last):
    """The first Monday of the month, or the last one."""
    if last:
        day = dt.date(year + month // 12, month % 12 + 1, 1) - dt.timedelta(days=1)
        return day - dt.timedelta(days=day.weekday())
    day = dt.date(year, month, 1)
    return day + dt.timedelta(days=(7 - day.weekday()) % 7)


def holidays(year):
    easter = easter_sunday(year)
    moved = []
    taken = set()
    for day, name in [(dt.date(year, 1, 1), "New Year's Day"),
                      (dt.date(year, 12, 25), "Christmas Day"),
                      (dt.date(year, 12, 26), "Boxing Day")]:
        while day.weekday() >= 5 or day in taken:
            day += dt.timedelta(days=1)
            name = f"{name} (substitute day)" if "substitute" not in name else name
        taken.add(day)
        moved.append((day, name))
    days = moved[:1] + [
        (easter - dt.timedelta(days=2), "Good Friday"),
        (easter + dt.timedelta(days=1), "Easter Monday"),
        (monday(year, 5, False), "Early May bank holiday"),
        (monday(year, 5, True), "Spring bank holiday"),
        (monday(year, 8, True), "Summer bank holiday"),
    ] + moved[1:]
    return days


def calendar():
    def slug(name):
        return "".join(c for c in name.lower().replace(" ", "-") if c.isalnum() or c == "-")

    return ics_calendar(
        "Bank holidays England and Wales//EN", "England and Wales bank holidays 2025-2028",
        [(f"{day:%Y%m%d}-{slug(name)}@bank-holidays.example", day, name)
         for year in YEARS for day, name in holidays(year)])


def main():
    for year, published in PUBLISHED.items():
        assert [f"{day:%m-%d}" for day, _ in holidays(year)] == published, year
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "england-wales-2025-2028.ics")
    with open(out, "w", encoding="utf-8", newline="") as file:
        file.write(calendar())


if __name__ == "__main__":
    main()

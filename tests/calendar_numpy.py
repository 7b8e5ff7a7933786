#!/usr/bin/python3
"""Checks Periodix's counts and shifts with calendar files against numpy's business days.

Usage:
    /usr/bin/python3 tests/calendar_numpy.py PERIODIX CALENDAR.ics [CALENDAR.ics ...]

Reads the all-day events of each CALENDAR.ics (one event a holiday, DTSTART to the day before
DTEND), then runs PERIODIX with the calendars together, --no-holidays, on random periods and
starts around the years the calendars cover, for Monday to Friday and for one other set of
weekdays, in both ways a calendar is counted: named on each call (--calendar FILE, each file)
and kept in the folder (periodix calendars add FILE, each file, once):

  count START END --json         days   == numpy.busday_count(START, END + 1 day)
  count --batch                  each line the same, for every period at once
  shift START N --json           result == numpy.busday_offset(START, N, roll='forward' if N > 0
                                                               else 'backward')

each numpy call given the same weekmask and every calendar's dates as holidays. Notes about
years a calendar lacks may come on standard error; nothing else may. (A shift ends on
counted day number |N| + 1 from START, START included, forwards for N > 0 and backwards
otherwise; numpy rolls START onto the first counted day and walks N counted days from there.)
A period whose start lies after its end counts nothing.

Exit status: 0 when every answer agrees; 1 when one differs (each is listed); 2 when the program
or numpy could not be run. Needs numpy: run it with Debian's /usr/bin/python3.
"""

import datetime as dt
import json
import random
import re
import subprocess
import sys
import tempfile

try:
    import numpy as np
except ImportError:
    sys.stderr.write(f"numpy is missing from {sys.executable}; run this with /usr/bin/python3\n")
    sys.exit(2)

SEED = 20260406
PERIODS = 300  # through the batch; the first SINGLE of them also one by one
SINGLE = 40
SHIFTS = 200
# --weekdays as Periodix takes it, and numpy's weekmask (Monday first).
WEEKDAYS = [("Mon-Fri", "1111100"), ("Mon,Wed,Thu,Sat", "1011010")]


def calendar_days(path):
    """Every day of every all-day event: DTSTART up to the day before DTEND (or DTSTART alone)."""
    days = []
    start = end = None
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if line == "BEGIN:VEVENT":
                start = end = None
            elif line.startswith("DTSTART;VALUE=DATE:"):
                start = dt.datetime.strptime(line.split(":")[1], "%Y%m%d").date()
            elif line.startswith("DTEND;VALUE=DATE:"):
                end = dt.datetime.strptime(line.split(":")[1], "%Y%m%d").date()
            elif line == "END:VEVENT":
                last = end or start + dt.timedelta(days=1)
                days += [start + dt.timedelta(days=k) for k in range((last - start).days)]
    return sorted(set(days))


# A note about years a calendar lacks, as the words and the batches give it.
NOTE = re.compile(r"^periodix (count|shift): \S+ has (no )?holidays .*counted as ordinary days$")


class Periodix:
    def __init__(self, program, calendars, folder, kept):
        self.program = program
        self.folder = folder
        self.named = [] if kept else [option for calendar in calendars
                                      for option in ("--calendar", calendar)]
        if kept:
            for calendar in calendars:
                self.call([self.program, "--folder", folder, "calendars", "add", calendar, "-q"])

    def call(self, command, text=""):
        done = subprocess.run(command, input=text, capture_output=True, text=True, timeout=120)
        if done.returncode != 0 or any(not NOTE.match(line)
                                       for line in done.stderr.splitlines()):
            sys.stderr.write(f"{' '.join(command)}: exit {done.returncode}\n{done.stderr}")
            sys.exit(2)
        return done.stdout

    def run(self, arguments, weekdays, text=""):
        return self.call([self.program, "--folder", self.folder] + arguments + self.named +
                         ["--no-holidays", "--weekdays", weekdays], text)


def main():
    if len(sys.argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    program, calendars = sys.argv[1], sys.argv[2:]
    holidays = []
    for calendar in calendars:
        days = calendar_days(calendar)
        if not days:
            sys.stderr.write(f"{calendar} holds no all-day events\n")
            return 2
        holidays += days
    holidays = sorted(set(holidays))
    dates = np.array(holidays, dtype="datetime64[D]")
    # From half a year before the calendar's first date to half a year after its last.
    first = holidays[0] - dt.timedelta(days=183)
    span = (holidays[-1] - holidays[0]).days + 366
    random.seed(SEED)
    faults = []
    checked = 0
    for kept in (False, True):
        with tempfile.TemporaryDirectory() as folder:
            periodix = Periodix(program, calendars, folder, kept)
            way = "kept" if kept else "named"
            for weekdays, mask in WEEKDAYS:
                periods = []
                for i in range(PERIODS):
                    start = first + dt.timedelta(days=random.randrange(span))
                    length = random.choice([random.randrange(-3, 15), random.randrange(400),
                                            random.randrange(span)])
                    periods.append((start, start + dt.timedelta(days=length)))

                def expected_count(start, end):
                    if start > end:
                        return 0
                    after = np.datetime64(end + dt.timedelta(days=1))
                    return int(np.busday_count(np.datetime64(start), after, weekmask=mask,
                                               holidays=dates))

                batch = periodix.run(["count", "--batch"], weekdays,
                                     "".join(f"{start},{end}\n" for start, end in periods))
                totals = batch.split("\n")
                if len(totals) != len(periods) + 1 or totals[-1] != "":
                    faults.append(f"{way}, {weekdays}: count --batch wrote {len(totals) - 1} lines for "
                                  f"{len(periods)} periods")
                    totals = [""] * (len(periods) + 1)
                for (start, end), total in zip(periods, totals):
                    checked += 1
                    if total != str(expected_count(start, end)):
                        faults.append(f"{way}, {weekdays}: count --batch {start},{end}: {total!r}, numpy "
                                      f"{expected_count(start, end)}")
                for start, end in periods[:SINGLE]:
                    checked += 1
                    days = json.loads(periodix.run(["count", str(start), str(end), "--json"],
                                                   weekdays))["days"]
                    if days != expected_count(start, end):
                        faults.append(f"{way}, {weekdays}: count {start} {end}: {days}, numpy "
                                      f"{expected_count(start, end)}")
                for i in range(SHIFTS // len(WEEKDAYS)):
                    start = first + dt.timedelta(days=random.randrange(span))
                    shift = random.choice([0, random.randint(-10, 10), random.randint(-400, 400)])
                    checked += 1
                    reached = json.loads(periodix.run(["shift", str(start), str(shift), "--json"],
                                                      weekdays))["result"]
                    numpy = str(np.busday_offset(np.datetime64(start), shift,
                                                 roll="forward" if shift > 0 else "backward",
                                                 weekmask=mask, holidays=dates))
                    if reached != numpy:
                        faults.append(f"{way}, {weekdays}: shift {start} {shift}: {reached}, numpy {numpy}")
    for fault in faults:
        print(fault)
    print(f"{checked - len(faults)} of {checked} answers as numpy's, with {len(holidays)} "
          f"calendar dates from {holidays[0]} to {holidays[-1]}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

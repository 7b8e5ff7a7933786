#!/usr/bin/python3
"""Sets `periodix count --batch` beside numpy's busday_count over a million periods.

Usage:
    /usr/bin/python3 bench/compare_batch.py BUILD/app/periodix [--lines N] [--rounds N]

Writes, into a scratch folder, N (default 1,000,000) random periods of up to ten years each as
"START,END" lines, and a holidays.dat holding the 99 annual holidays of bench/bench_inputs.h
(day-of-year offsets i * 365 // 99 of a common year). Then, in the same run:

  periodix  the whole program, timed from its start to its end: periodix count --batch
            --weekdays Mon-Fri, standard input from the periods file, standard output to a
            file. Reading and parsing the dates is part of its time.
  numpy     np.busday_count(starts, ends + 1, busdaycal=cal) on the same periods already loaded
            as datetime64 arrays, with a busdaycalendar built beforehand holding every date of
            the 99 holidays in the years the periods cover. Parsing and the calendar are not
            part of its time.

Both are wall-clock times, the best of --rounds rounds (default 5) that alternate between the
two. Checks that both give the same total for every period and prints both times.

Exit status: 0 when periodix is at least as fast and every total agrees; 1 when it is slower or
a total differs; 2 when the program failed.

Needs numpy: run it with Debian's /usr/bin/python3.
"""

import argparse
import datetime as dt
import os
import random
import struct
import subprocess
import sys
import tempfile
import time

try:
    import numpy as np
except ImportError:
    sys.stderr.write(f"numpy is missing from {sys.executable}; run this with /usr/bin/python3\n")
    sys.exit(2)

SEED = 20261215
FIRST_START = dt.date(2000, 1, 1)
START_SPAN = 30 * 365  # starts over thirty years
LONGEST = 3652  # days after the start: up to ten years
WEEKMASK = "1111100"  # Monday to Friday
COMMON_YEAR_JAN1 = dt.date(2001, 1, 1)
HOLIDAYS = [COMMON_YEAR_JAN1 + dt.timedelta(days=i * 365 // 99) for i in range(99)]
SERIAL_EPOCH = dt.date(1899, 12, 30)


def holiday_file():
    """holidays.dat: int32 count, float64 day serials, then int32 length and bytes per name."""
    data = struct.pack("<i", len(HOLIDAYS))
    for day in HOLIDAYS:
        data += struct.pack("<d", float((day - SERIAL_EPOCH).days))
    for i in range(len(HOLIDAYS)):
        name = f"Holiday {i + 1}".encode()
        data += struct.pack("<i", len(name)) + name
    return data


def periods(lines):
    rng = random.Random(SEED)
    first = FIRST_START.toordinal()
    starts = np.empty(lines, dtype="datetime64[D]")
    ends = np.empty(lines, dtype="datetime64[D]")
    text = []
    for i in range(lines):
        start = dt.date.fromordinal(first + rng.randrange(START_SPAN))
        end = start + dt.timedelta(days=rng.randrange(LONGEST + 1))
        starts[i] = start
        ends[i] = end
        text.append(f"{start.isoformat()},{end.isoformat()}\n")
    return starts, ends, "".join(text).encode()


def time_periodix(program, folder, periods_path, totals_path):
    with open(periods_path, "rb") as source, open(totals_path, "wb") as sink:
        began = time.perf_counter()
        proc = subprocess.run(
            # The scratch folder's holidays.dat, not the user's.
            [program, "--folder", folder, "count", "--batch", "--weekdays", "Mon-Fri"],
            stdin=source, stdout=sink, stderr=subprocess.PIPE, cwd=folder, check=False)
        elapsed = time.perf_counter() - began
    if proc.returncode != 0:
        sys.stderr.write(proc.stderr.decode(errors="replace"))
        sys.stderr.write(f"{program} failed with exit status {proc.returncode}\n")
        sys.exit(2)
    return elapsed


def time_numpy(starts, ends_excl, cal):
    began = time.perf_counter()
    counts = np.busday_count(starts, ends_excl, busdaycal=cal)
    return time.perf_counter() - began, counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="path of the periodix executable")
    parser.add_argument("--lines", type=int, default=1_000_000, help="periods (default 1000000)")
    parser.add_argument("--rounds", type=int, default=5, help="rounds of timing (default 5)")
    args = parser.parse_args()
    program = os.path.abspath(args.program)

    starts, ends, text = periods(args.lines)
    ends_excl = ends + np.timedelta64(1, "D")
    first_year = FIRST_START.year
    last_year = (FIRST_START + dt.timedelta(days=START_SPAN + LONGEST)).year
    cal = np.busdaycalendar(
        weekmask=WEEKMASK,
        holidays=[dt.date(y, h.month, h.day) for y in range(first_year, last_year + 1)
                  for h in HOLIDAYS])

    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "holidays.dat"), "wb") as out:
            out.write(holiday_file())
        periods_path = os.path.join(folder, "periods.csv")
        totals_path = os.path.join(folder, "totals.txt")
        with open(periods_path, "wb") as out:
            out.write(text)

        periodix_best = numpy_best = float("inf")
        counts = None
        for _ in range(max(args.rounds, 1)):
            periodix_best = min(periodix_best,
                                time_periodix(program, folder, periods_path, totals_path))
            elapsed, counts = time_numpy(starts, ends_excl, cal)
            numpy_best = min(numpy_best, elapsed)

        with open(totals_path, "rb") as totals:
            ours = np.array(totals.read().split(), dtype=np.int64)

    agree = ours.shape == counts.shape and bool(np.all(ours == counts))
    print(f"{args.lines} periods of up to ten years, Monday to Friday, 99 annual holidays")
    print(f"periodix count --batch (whole run, parsing included): {periodix_best:8.3f} s")
    print(f"numpy busday_count (arrays loaded, calendar built):   {numpy_best:8.3f} s")
    print(f"ratio periodix / numpy: {periodix_best / numpy_best:.2f}")
    if not agree:
        differ = int(np.count_nonzero(ours != counts)) if ours.shape == counts.shape else -1
        print(f"totals differ: {differ if differ >= 0 else 'different line counts'}")
        return 1
    print("totals agree")
    return 0 if periodix_best <= numpy_best else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Sets `periodix count --batch` and `periodix shift --batch` beside numpy over a million lines.

Usage:
    /usr/bin/python3 bench/compare_batch.py BUILD/app/periodix [--lines N] [--rounds N]
        [--baseline OLD/periodix] [--sample N] [--no-memory]

Writes, into a scratch folder, N (default 1,000,000) random periods of up to ten years each as
"START,END" lines, N random "START,N" lines (starts over thirty years, 1 <= N <= 3650), a
holidays.dat holding the 99 annual holidays of bench/bench_inputs.h (day-of-year offsets
i * 365 // 99 of a common year) and the calendar of exact dates of bench/bench_calendar.py. Then,
in the same run, Monday to Friday:

  count     periodix count --batch, the whole program timed from its start to its end, standard
            input from the periods file, standard output to a file (reading and parsing the
            dates are part of its time), on every processor (the default) and with --jobs 1;
            also with the calendar (--calendar), and in a folder that keeps three calendars of
            twenty years (periodix calendars add, .ics files of bench/bench_calendar.py's
            variants 0 to 2), set beside the same batch without them.
  numpy     np.busday_count(starts, ends + 1, busdaycal=cal) on the same periods already loaded
            as datetime64 arrays, with a busdaycalendar built beforehand holding every date of
            the 99 holidays in the years the lines reach. Parsing and the calendar are not part
            of its time.
  shift     periodix shift --batch over the START,N lines the same way, by default and with
            --jobs 1, with the calendar, and with the three kept calendars; its time per line is
            set beside the count's.
  offset    np.busday_offset(starts, n, roll='forward', busdaycal=cal), which finds the same
            day, on preloaded arrays: it takes tens of microseconds a line, so it is timed on the
            first --sample lines (default 20,000) and scaled to all of them.
  baseline  with --baseline, an earlier build's count --batch, for the one-thread figures.

Times are wall-clock, the best of --rounds rounds (default 5) that alternate between the
programs. Every answer is compared: each total with numpy's busday_count; each day of the shift
with numpy's answer (it is a business day, and busday_count from the start to it is N), and the
sample with busday_offset itself; the --jobs 1 runs give the same bytes as the default ones.

Then the peak memory (resident set) of each batch over the lines fed ten times through a pipe,
ten times as many, against once: the batch reads in blocks, so both should be the same.

Exit status: 0 when every answer agrees and the figures are met (the count at most 0.3 of
numpy's time, the shift at most 1.5 times the count's time per line and at most 0.02 of
busday_offset's, each batch with three kept calendars at most 1.1 times its time without, on one
thread neither slower per line than the baseline, when given, and no more memory for ten times
the lines); 1 when a figure is missed or an answer differs; 2 when a
program failed.

Needs numpy (run it with Debian's /usr/bin/python3) and GNU time.
"""

import argparse
import datetime as dt
import hashlib
import os
import random
import struct
import subprocess
import sys
import tempfile
import time

from bench_calendar import calendar_csv, calendar_dates, calendar_ics

try:
    import numpy as np
except ImportError:
    sys.stderr.write(f"numpy is missing from {sys.executable}; run this with /usr/bin/python3\n")
    sys.exit(2)

SEED = 20261215
SHIFT_SEED = 20261216
FIRST_START = dt.date(2000, 1, 1)
START_SPAN = 30 * 365  # starts over thirty years
LONGEST = 3652  # days after the start: up to ten years
MOST_SHIFT = 3650  # counted days of a walk
WEEKMASK = "1111100"  # Monday to Friday
COMMON_YEAR_JAN1 = dt.date(2001, 1, 1)
HOLIDAYS = [COMMON_YEAR_JAN1 + dt.timedelta(days=i * 365 // 99) for i in range(99)]
SERIAL_EPOCH = dt.date(1899, 12, 30)
# Targets.
COUNT_RATIO = 0.3  # of numpy's busday_count time
SHIFT_PER_COUNT = 1.5  # of the count's time per line
OFFSET_RATIO = 0.02  # of numpy's busday_offset time, scaled from the sample
KEPT_RATIO = 1.1  # with three kept calendars, of the same batch's time without
MEMORY_SLACK_KB = 1024  # what the resident set of one run varies by
TIME = "/usr/bin/time"  # GNU time, for the peak memory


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


def shifts(lines):
    rng = random.Random(SHIFT_SEED)
    first = FIRST_START.toordinal()
    starts = np.empty(lines, dtype="datetime64[D]")
    counts = np.empty(lines, dtype=np.int64)
    text = []
    for i in range(lines):
        start = dt.date.fromordinal(first + rng.randrange(START_SPAN))
        n = rng.randint(1, MOST_SHIFT)
        starts[i] = start
        counts[i] = n
        text.append(f"{start.isoformat()},{n}\n")
    return starts, counts, "".join(text).encode()


def run_periodix(program, folder, word, source_path, sink_path, extra=()):
    """The whole run from file to file; returns its wall-clock time."""
    with open(source_path, "rb") as source, open(sink_path, "wb") as sink:
        began = time.perf_counter()
        proc = subprocess.run(
            [program, "--folder", folder, word, "--batch", "--weekdays", "Mon-Fri", *extra],
            stdin=source, stdout=sink, stderr=subprocess.PIPE, cwd=folder, check=False)
        elapsed = time.perf_counter() - began
    if proc.returncode != 0:
        sys.stderr.write(proc.stderr.decode(errors="replace"))
        sys.stderr.write(f"{program} {word} failed with exit status {proc.returncode}\n")
        sys.exit(2)
    return elapsed


def peak_memory(program, folder, word, text, copies, sink_path):
    """Peak resident set (KB) of a batch fed `copies` times `text` through a pipe.

    GNU time reports it: a child started from this process would carry this process's own peak
    (numpy's arrays) into its figure, as the kernel keeps the highest mark across exec.
    """
    report = os.path.join(folder, "peak.txt")
    with open(sink_path, "wb") as sink:
        proc = subprocess.Popen(
            [TIME, "-f", "%M", "-o", report,
             program, "--folder", folder, word, "--batch", "--weekdays", "Mon-Fri"],
            stdin=subprocess.PIPE, stdout=sink, stderr=subprocess.DEVNULL, cwd=folder)
        for _ in range(copies):
            proc.stdin.write(text)
        proc.stdin.close()
        proc.wait()
    if proc.returncode != 0:
        sys.stderr.write(f"{program} {word} failed with exit status {proc.returncode}\n")
        sys.exit(2)
    with open(report) as peak:
        return int(peak.read().split()[-1])


def read_days(path):
    with open(path, "rb") as days:
        return np.array(days.read().decode().split(), dtype="datetime64[D]")


def read_totals(path):
    with open(path, "rb") as totals:
        return np.array(totals.read().split(), dtype=np.int64)


def differ(mine, theirs):
    if mine.shape != theirs.shape:
        return "different line counts"
    wrong = int(np.count_nonzero(mine != theirs))
    return wrong if wrong else None


def same_file(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="path of the periodix executable")
    parser.add_argument("--lines", type=int, default=1_000_000, help="lines (default 1000000)")
    parser.add_argument("--rounds", type=int, default=5, help="rounds of timing (default 5)")
    parser.add_argument("--sample", type=int, default=20_000,
                        help="lines busday_offset is timed on (default 20000)")
    parser.add_argument("--baseline", help="an earlier periodix, whose count --batch is timed "
                                           "beside the one-thread runs")
    parser.add_argument("--no-memory", action="store_true",
                        help="leave out the runs over ten times the lines")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    baseline = os.path.abspath(args.baseline) if args.baseline else None
    lines = args.lines
    sample = min(args.sample, lines)

    starts, ends, period_text = periods(lines)
    ends_excl = ends + np.timedelta64(1, "D")
    shift_starts, shift_counts, shift_text = shifts(lines)
    # The years the periods and the walks reach: a walk of 3650 counted days takes about 19
    # years, Monday to Friday with some 70 of the 99 holidays on weekdays; 25 leave room.
    first_year = FIRST_START.year
    last_year = (FIRST_START + dt.timedelta(days=START_SPAN + 25 * 366)).year
    annual = [dt.date(y, h.month, h.day) for y in range(first_year, last_year + 1)
              for h in HOLIDAYS]
    cal = np.busdaycalendar(weekmask=WEEKMASK, holidays=annual)
    # The same with a calendar of exact dates besides the annual holidays (bench_calendar.py).
    calendar_cal = np.busdaycalendar(weekmask=WEEKMASK,
                                     holidays=sorted(set(annual) | set(calendar_dates())))
    # And with the three calendars a folder keeps.
    kept_cal = np.busdaycalendar(weekmask=WEEKMASK, holidays=sorted(
        set(annual) | {d for variant in range(3) for d in calendar_dates(variant)}))

    failed = False
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "holidays.dat"), "wb") as out:
            out.write(holiday_file())
        calendar_path = os.path.join(folder, "calendar.csv")
        with open(calendar_path, "wb") as out:
            out.write(calendar_csv())
        periods_path = os.path.join(folder, "periods.csv")
        shifts_path = os.path.join(folder, "shifts.csv")
        with open(periods_path, "wb") as out:
            out.write(period_text)
        with open(shifts_path, "wb") as out:
            out.write(shift_text)

        def path(name):
            return os.path.join(folder, name)

        # A folder with the same holiday list that keeps three calendars.
        kept = path("kept")
        os.mkdir(kept)
        with open(os.path.join(kept, "holidays.dat"), "wb") as out:
            out.write(holiday_file())
        for variant in range(3):
            ics = path(f"calendar-{variant}.ics")
            with open(ics, "wb") as out:
                out.write(calendar_ics(variant))
            subprocess.run([program, "--folder", kept, "calendars", "add", ics, "-q"],
                           check=True)

        calendar = ("--calendar", calendar_path)
        one = ("--jobs", "1")
        runs = {  # name: word, input, output, options[, folder]
            "count": ("count", periods_path, path("totals.txt"), ()),
            "count_calendar": ("count", periods_path, path("totals-calendar.txt"), calendar),
            "count_kept": ("count", periods_path, path("totals-kept.txt"), (), kept),
            "count_one": ("count", periods_path, path("totals-one.txt"), one),
            "shift": ("shift", shifts_path, path("days.txt"), ()),
            "shift_calendar": ("shift", shifts_path, path("days-calendar.txt"), calendar),
            "shift_kept": ("shift", shifts_path, path("days-kept.txt"), (), kept),
            "shift_one": ("shift", shifts_path, path("days-one.txt"), one),
        }
        best = {name: float("inf") for name in runs}
        best["baseline"] = best["numpy"] = best["offset"] = float("inf")
        counts = None
        for _ in range(max(args.rounds, 1)):
            for name, (word, source, sink, extra, *where) in runs.items():
                best[name] = min(best[name], run_periodix(program, where[0] if where else folder,
                                                          word, source, sink, extra))
            if baseline:
                best["baseline"] = min(best["baseline"],
                                       run_periodix(baseline, folder, "count", periods_path,
                                                    path("totals-baseline.txt")))
            began = time.perf_counter()
            counts = np.busday_count(starts, ends_excl, busdaycal=cal)
            best["numpy"] = min(best["numpy"], time.perf_counter() - began)
            began = time.perf_counter()
            offsets = np.busday_offset(shift_starts[:sample], shift_counts[:sample],
                                       roll="forward", busdaycal=cal)
            best["offset"] = min(best["offset"], time.perf_counter() - began)
        calendar_counts = np.busday_count(starts, ends_excl, busdaycal=calendar_cal)
        kept_counts = np.busday_count(starts, ends_excl, busdaycal=kept_cal)

        # Every answer.
        checks = []
        checks.append(("totals", differ(read_totals(runs["count"][2]), counts)))
        checks.append(("totals with the calendar",
                       differ(read_totals(runs["count_calendar"][2]), calendar_counts)))
        checks.append(("totals with three kept calendars",
                       differ(read_totals(runs["count_kept"][2]), kept_counts)))
        for name, days_path, busdaycal in (("days", runs["shift"][2], cal),
                                           ("days with the calendar", runs["shift_calendar"][2],
                                            calendar_cal),
                                           ("days with three kept calendars",
                                            runs["shift_kept"][2], kept_cal)):
            days = read_days(days_path)
            if days.shape != shift_starts.shape:
                checks.append((name, "different line counts"))
                continue
            right = (np.is_busday(days, busdaycal=busdaycal)
                     & (np.busday_count(shift_starts, days, busdaycal=busdaycal) == shift_counts))
            checks.append((name, int(np.count_nonzero(~right)) or None))
            sampled = np.busday_offset(shift_starts[:sample], shift_counts[:sample],
                                       roll="forward", busdaycal=busdaycal)
            checks.append((f"{name} (sample against busday_offset)",
                           differ(days[:sample], sampled)))
        checks.append(("totals on one thread",
                       None if same_file(runs["count"][2], runs["count_one"][2]) else "differ"))
        checks.append(("days on one thread",
                       None if same_file(runs["shift"][2], runs["shift_one"][2]) else "differ"))
        if baseline:
            checks.append(("totals of the baseline",
                           None if same_file(runs["count"][2], path("totals-baseline.txt"))
                           else "differ"))

        memory = {}
        if not args.no_memory:
            for word, text, result in (("count", period_text, runs["count"][2]),
                                       ("shift", shift_text, runs["shift"][2])):
                sink = path(f"{word}-memory.txt")
                for copies in (1, 10):
                    memory[(word, copies)] = peak_memory(program, folder, word, text, copies,
                                                         sink)
                with open(result, "rb") as once:
                    expected = hashlib.sha256(once.read() * 10).hexdigest()
                with open(sink, "rb") as got:
                    checks.append((f"{word} over ten times the lines",
                                   None if hashlib.sha256(got.read()).hexdigest() == expected
                                   else "differ"))

    per_line = {name: seconds / lines * 1e6 for name, seconds in best.items()}
    offset_per_line = best["offset"] / sample * 1e6
    offset_scaled = offset_per_line * lines / 1e6
    print(f"{lines} lines, Monday to Friday, 99 annual holidays; periods of up to ten years, "
          f"walks of 1 to {MOST_SHIFT} days; best of {args.rounds} rounds")
    print(f"periodix count --batch (whole run, parsing included): {best['count']:8.3f} s "
          f"{per_line['count']:6.3f} us/line")
    print(f"numpy busday_count (arrays loaded, calendar built):   {best['numpy']:8.3f} s "
          f"{per_line['numpy']:6.3f} us/line")
    count_ratio = best["count"] / best["numpy"]
    print(f"  ratio count / numpy: {count_ratio:.2f} (at most {COUNT_RATIO})")
    print(f"periodix shift --batch (whole run, parsing included): {best['shift']:8.3f} s "
          f"{per_line['shift']:6.3f} us/line")
    shift_per_count = best["shift"] / best["count"]
    print(f"  per line, shift / count: {shift_per_count:.2f} (at most {SHIFT_PER_COUNT})")
    print(f"numpy busday_offset(roll='forward') on {sample} lines: {best['offset']:.3f} s, "
          f"{offset_per_line:.1f} us/line, {offset_scaled:.1f} s scaled to {lines}")
    offset_ratio = best["shift"] / offset_scaled
    print(f"  ratio shift / busday_offset: {offset_ratio:.4f} (at most {OFFSET_RATIO}); "
          f"shift / busday_count: {best['shift'] / best['numpy']:.2f}")
    print(f"with the calendar of {len(calendar_dates())} exact dates (--calendar): count "
          f"{best['count_calendar']:.3f} s, shift {best['shift_calendar']:.3f} s")
    kept_ratio = {word: best[f"{word}_kept"] / best[word] for word in ("count", "shift")}
    print(f"with three kept calendars of {len(calendar_dates())} dates each: count "
          f"{best['count_kept']:.3f} s ({kept_ratio['count']:.2f} of without), shift "
          f"{best['shift_kept']:.3f} s ({kept_ratio['shift']:.2f} of without; at most "
          f"{KEPT_RATIO})")
    print(f"one thread (--jobs 1): count {best['count_one']:.3f} s "
          f"{per_line['count_one']:.3f} us/line, shift {best['shift_one']:.3f} s "
          f"{per_line['shift_one']:.3f} us/line")
    if baseline:
        print(f"  baseline count --batch: {best['baseline']:.3f} s "
              f"{per_line['baseline']:.3f} us/line")
    for word in ("count", "shift"):
        if (word, 1) in memory:
            print(f"peak memory of {word} --batch: {memory[(word, 1)]} KB over {lines} lines, "
                  f"{memory[(word, 10)]} KB over {10 * lines}")

    for name, wrong in checks:
        if wrong:
            print(f"{name}: {wrong} differ")
            failed = True
    if failed:
        return 1
    print("every answer agrees")
    missed = []
    if count_ratio > COUNT_RATIO:
        missed.append("count against numpy")
    if shift_per_count > SHIFT_PER_COUNT:
        missed.append("shift against count")
    if offset_ratio > OFFSET_RATIO:
        missed.append("shift against busday_offset")
    if max(kept_ratio.values()) > KEPT_RATIO:
        missed.append("batch with three kept calendars against without")
    if baseline and max(best["count_one"], best["shift_one"]) > best["baseline"]:
        missed.append("one thread against the baseline")
    if memory and any(memory[(word, 10)] > memory[(word, 1)] + MEMORY_SLACK_KB
                      for word in ("count", "shift")):
        missed.append("memory over ten times the lines")
    if missed:
        print("missed: " + ", ".join(missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

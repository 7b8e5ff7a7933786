#!/usr/bin/python3
"""Sets Periodix's calculation benchmarks beside numpy's business-day functions.

Usage:
    /usr/bin/python3 bench/compare_numpy.py BUILD/bench/periodix_bench [--rounds N]

Runs the periodix_bench binary (Google Benchmark, --benchmark_format=json, cases
BM_PeriodCount and BM_OffsetSearch) and, in the same run, times numpy's counterpart of each
case with timeit. Then prints one row per case: Periodix ns per call, numpy ns per call and
their ratio. A case the binary does not have is skipped.

  BM_PeriodCount   np.busday_count(start, end + 1, busdaycal=cal)
                   7301 days from 15 March 2016, Monday to Friday, and a calendar holding every
                   date of the 99 annual holidays that falls in the period.
  BM_PeriodCountCalendar
                   the same, with a calendar of exact dates besides the annual holidays (twenty
                   years of twelve moving holidays, bench/bench_calendar.py), every date of both
                   in the period in numpy's calendar.
  BM_PeriodCountThreeCalendars
                   the same, with three such calendars kept in a folder (variants 0 to 2 of
                   bench/bench_calendar.py), every date of all in the period in numpy's calendar.
  BM_OffsetSearch  np.busday_offset(start, 3650, roll='forward', busdaycal=cal)
                   from 15 March 2016, Monday to Friday, with the 99 annual holidays dated in
                   every year the walk can reach.

The 99 annual holidays are the days at offsets i * 365 // 99 (i = 0 .. 98) from 1 January of a
common year, as in bench/bench_inputs.h; keep the two in step. numpy's calendars are built
once, outside the timing, as the benchmarks build their holiday table once.

Both sides are timed in CPU time of the process (Google Benchmark's cpu_time; numpy through
time.process_time), so that other work on a shared machine weighs less. Each figure is the best
of all repetitions over --rounds rounds (default 3); the rounds alternate between the binary
and numpy.

Exit status: 0 when every Periodix case is at least as fast as numpy's and counts the same; 1
when a case is slower, or when the benchmark reports a day count that differs from numpy's; 2
when nothing could be compared (no such cases, or the binary failed).

Needs numpy: run it with Debian's /usr/bin/python3 (a python3 found first on PATH, such as a
pyenv one, may lack numpy).
"""

import argparse
import datetime as dt
import json
import subprocess
import sys
import time
import timeit

from bench_calendar import calendar_dates

try:
    import numpy as np
except ImportError:
    sys.stderr.write(f"numpy is missing from {sys.executable}; run this with /usr/bin/python3\n")
    sys.exit(2)

START = dt.date(2016, 3, 15)
PERIOD_DAYS = 7301
OFFSET_SHIFT = 3650
WEEKMASK = "1111100"  # Monday to Friday
COMMON_YEAR_JAN1 = dt.date(2001, 1, 1)
HOLIDAYS = [COMMON_YEAR_JAN1 + dt.timedelta(days=i * 365 // 99) for i in range(99)]
CASES = ("BM_PeriodCount", "BM_PeriodCountCalendar", "BM_PeriodCountThreeCalendars",
         "BM_OffsetSearch")


def annual_dates(first_year, last_year):
    """Every date of the annual holidays from first_year to last_year, in order."""
    dates = []
    for year in range(first_year, last_year + 1):
        for holiday in HOLIDAYS:
            dates.append(dt.date(year, holiday.month, holiday.day))
    return dates


def numpy_cases():
    """name -> (statement, namespace, expected day count or None)"""
    start = np.datetime64(START, "D")

    end_excl = start + np.timedelta64(PERIOD_DAYS, "D")
    in_period = [
        d
        for d in annual_dates(START.year, START.year + PERIOD_DAYS // 365 + 1)
        if start <= np.datetime64(d, "D") < end_excl
    ]
    count_cal = np.busdaycalendar(weekmask=WEEKMASK, holidays=in_period)
    days = int(np.busday_count(start, end_excl, busdaycal=count_cal))

    # The same period and holidays, and a calendar of exact dates besides (bench_calendar.py).
    with_calendar = sorted(set(in_period) | {
        d for d in calendar_dates() if start <= np.datetime64(d, "D") < end_excl})
    calendar_cal = np.busdaycalendar(weekmask=WEEKMASK, holidays=with_calendar)
    calendar_days = int(np.busday_count(start, end_excl, busdaycal=calendar_cal))

    # Three calendars kept in a folder.
    with_three = sorted(set(in_period) | {
        d for variant in range(3) for d in calendar_dates(variant)
        if start <= np.datetime64(d, "D") < end_excl})
    three_cal = np.busdaycalendar(weekmask=WEEKMASK, holidays=with_three)
    three_days = int(np.busday_count(start, end_excl, busdaycal=three_cal))

    # 3650 counted days need about 3650 / (261 - 70) years; holidays for 40 years are plenty.
    offset_cal = np.busdaycalendar(
        weekmask=WEEKMASK, holidays=annual_dates(START.year, START.year + 40)
    )
    reached = np.busday_offset(start, OFFSET_SHIFT, roll="forward", busdaycal=offset_cal)
    assert reached < np.datetime64(dt.date(START.year + 40, 1, 1), "D")

    return {
        "BM_PeriodCount": (
            "busday_count(start, end_excl, busdaycal=cal)",
            {"busday_count": np.busday_count, "start": start, "end_excl": end_excl,
             "cal": count_cal},
            days,
        ),
        "BM_PeriodCountCalendar": (
            "busday_count(start, end_excl, busdaycal=cal)",
            {"busday_count": np.busday_count, "start": start, "end_excl": end_excl,
             "cal": calendar_cal},
            calendar_days,
        ),
        "BM_PeriodCountThreeCalendars": (
            "busday_count(start, end_excl, busdaycal=cal)",
            {"busday_count": np.busday_count, "start": start, "end_excl": end_excl,
             "cal": three_cal},
            three_days,
        ),
        "BM_OffsetSearch": (
            "busday_offset(start, shift, roll='forward', busdaycal=cal)",
            {"busday_offset": np.busday_offset, "start": start, "shift": OFFSET_SHIFT,
             "cal": offset_cal},
            None,
        ),
    }


def time_numpy(statement, namespace, repeats=5):
    """Best CPU time per call, in ns."""
    timer = timeit.Timer(statement, globals=namespace, timer=time.process_time)
    number = max(timer.autorange()[0], 1000)
    return min(timer.repeat(repeat=repeats, number=number)) / number * 1e9


def run_bench(binary):
    """Benchmark name -> (best cpu ns per call, counters)."""
    command = [
        binary,
        "--benchmark_format=json",
        "--benchmark_filter=" + "|".join(CASES),
        "--benchmark_repetitions=3",
        "--benchmark_min_time=0.2",
    ]
    proc = subprocess.run(command, capture_output=True, text=True, check=False)
    if proc.returncode != 0:
        sys.stderr.write(proc.stderr)
        sys.stderr.write(f"{binary} failed with exit status {proc.returncode}\n")
        sys.exit(2)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    results = {}
    for run in json.loads(proc.stdout)["benchmarks"]:
        if run.get("run_type", "iteration") != "iteration":
            continue
        ns = run["cpu_time"] * scale[run.get("time_unit", "ns")]
        name = run.get("run_name", run["name"])
        best = results.get(name)
        if best is None or ns < best[0]:
            results[name] = (ns, run)
    return results


def case_of(name):
    base = name.split("/")[0]
    return base if base in CASES else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary", help="path of the periodix_bench executable")
    parser.add_argument("--rounds", type=int, default=3, help="rounds of timing (default 3)")
    args = parser.parse_args()

    reference = numpy_cases()
    periodix = {}
    numpy_ns = {}
    for _ in range(max(args.rounds, 1)):
        for name, (ns, run) in run_bench(args.binary).items():
            if name not in periodix or ns < periodix[name][0]:
                periodix[name] = (ns, run)
        for case, (statement, namespace, _) in reference.items():
            ns = time_numpy(statement, namespace)
            numpy_ns[case] = min(ns, numpy_ns.get(case, ns))

    rows = [(name, case_of(name)) for name in sorted(periodix)]
    rows = [(name, case) for name, case in rows if case is not None]
    if not rows:
        print("no case of " + ", ".join(CASES) + " in the benchmark's output")
        return 2

    failed = False
    width = max(len(name) for name in list(periodix) + list(CASES)) + 2
    print(f"{'case':<{width}} {'periodix ns':>12} {'numpy ns':>12} {'ratio':>8}")
    for name, case in rows:
        ns, run = periodix[name]
        ratio = ns / numpy_ns[case]
        note = ""
        if ratio > 1.0:
            failed = True
            note = "  slower than numpy"
        expected_days = reference[case][2]
        if expected_days is not None and "days" in run and int(run["days"]) != expected_days:
            failed = True
            note += f"  counted {int(run['days'])} days, numpy {expected_days}"
        print(f"{name:<{width}} {ns:>12.0f} {numpy_ns[case]:>12.0f} {ratio:>8.2f}{note}")
    missing = [case for case in CASES if case not in {c for _, c in rows}]
    for case in missing:
        print(f"{case:<{width}} {'(not in binary)':>12} {numpy_ns[case]:>12.0f}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

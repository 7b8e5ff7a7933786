#!/usr/bin/python3
"""Times single command-line calls with calendars kept in the folder against calls without.

Usage:
    /usr/bin/python3 bench/compare_calls.py BUILD/app/periodix [--calls N] [--rounds N]

Makes two folders holding the 99 annual holidays of bench/bench_inputs.h (as
bench/compare_batch.py writes them), one of them also keeping three calendars of twenty years
(periodix calendars add, .ics files of bench/bench_calendar.py's variants 0 to 2), and times
`periodix count 2016-03-15 2036-03-14 --weekdays Mon-Fri --json` in each, the whole process from
its start to its end, --calls times a round (default 200), the rounds (default 5) alternating
between the folders:

  without   the folder without calendars
  kept      the folder keeping three calendars: each call reads their compact form
  named     the folder without calendars, the same three files named with --calendar on each
            call: what reading the calendars themselves on every call costs

Each figure is the processor time (user and system) of the median call of the best round, which
other work on a shared machine sways far less than the time on the clock (shown beside it).
Checks that the kept and the named calls give the same answer.

Exit status: 0 when a call with three kept calendars takes at most 1.2 times a call without; 1
when it takes longer or the answers differ; 2 when a program failed.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from bench_calendar import calendar_ics
from compare_batch import holiday_file

KEPT_RATIO = 1.2
ARGUMENTS = ["count", "2016-03-15", "2036-03-14", "--weekdays", "Mon-Fri", "--json"]


def call(command):
    """(processor seconds, clock seconds, standard output) of one run of `command`."""
    began = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = process.stdout.read()
    process.stdout.close()
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - began
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.stderr.write(f"{' '.join(command)}: exit status {process.returncode}\n")
        sys.exit(2)
    return usage.ru_utime + usage.ru_stime, elapsed, out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="path of the periodix executable")
    parser.add_argument("--calls", type=int, default=200, help="calls a round (default 200)")
    parser.add_argument("--rounds", type=int, default=5, help="rounds (default 5)")
    args = parser.parse_args()
    program = os.path.abspath(args.program)

    with tempfile.TemporaryDirectory() as scratch:
        plain = os.path.join(scratch, "plain")
        kept = os.path.join(scratch, "kept")
        files = []
        for folder in (plain, kept):
            os.mkdir(folder)
            with open(os.path.join(folder, "holidays.dat"), "wb") as out:
                out.write(holiday_file())
        for variant in range(3):
            files.append(os.path.join(scratch, f"calendar-{variant}.ics"))
            with open(files[-1], "wb") as out:
                out.write(calendar_ics(variant))
            subprocess.run([program, "--folder", kept, "calendars", "add", files[-1], "-q"],
                           check=True)
        named = [option for path in files for option in ("--calendar", path)]
        commands = {
            "without": [program, "--folder", plain, *ARGUMENTS],
            "kept": [program, "--folder", kept, *ARGUMENTS],
            "named": [program, "--folder", plain, *ARGUMENTS, *named],
        }
        best = {name: float("inf") for name in commands}
        clock = {name: float("inf") for name in commands}
        answers = {}
        for _ in range(max(args.rounds, 1)):
            for name, command in commands.items():
                times = []
                clocks = []
                for _ in range(args.calls):
                    used, elapsed, answers[name] = call(command)
                    times.append(used)
                    clocks.append(elapsed)
                best[name] = min(best[name], statistics.median(times))
                clock[name] = min(clock[name], statistics.median(clocks))

    for name in commands:
        print(f"{name:8} {best[name] * 1e3:7.2f} ms of processor a call "
              f"({best[name] / best['without']:.2f} of without), {clock[name] * 1e3:7.2f} ms on "
              f"the clock ({clock[name] / clock['without']:.2f})")
    ratio = best["kept"] / best["without"]
    print(f"three kept calendars: {ratio:.2f} of a call without (at most {KEPT_RATIO})")
    if answers["kept"] != answers["named"]:
        print("the kept and the named calendars give different answers")
        return 1
    return 0 if ratio <= KEPT_RATIO else 1


if __name__ == "__main__":
    sys.exit(main())

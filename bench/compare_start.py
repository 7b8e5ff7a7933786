#!/usr/bin/python3
"""Sets the window program's start beside a bare Qt window's.

Usage:
    python3 bench/compare_start.py BUILD/app/periodix BUILD/bench/periodix_bare_window
        [--rounds N] [--baseline OLD/periodix] [--no-target]

A start is timed from the moment the program is started to the moment its window is shown and
it waits for the user: its main thread waits in its event loop (it is in poll, as
/proc/PID/syscall tells) and no thread of it uses the processor for 5 ms. Then it is ended with
SIGTERM, which is not timed. `periodix` is started through the launcher, as a user starts it,
on a folder of its own (which holds the holiday list and the two texts after the first start);
the bare window is bench/bare_window.cpp, a window with the same kinds of controls.

The rounds (default 30) alternate between the programs after two starts of each to warm the
caches; the figure of each is the median of its rounds, in wall-clock time and in processor time
(all its threads, from /proc/PID/task/*/schedstat), which a busy machine disturbs less. The
platform is the environment's: $QT_QPA_PLATFORM, else the display in $DISPLAY, else offscreen.
A session bus, when one runs, is used by the window as always.

With --baseline, an earlier build's window program is started in the same rounds.

Exit status: 0 when the window's start takes at most 1.15 times the bare window's processor time
(--no-target: whatever it takes); 1 when it takes longer; 2 when a program failed.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TARGET = 1.15
LOOK_EVERY = 0.001  # seconds between looks at the program
IDLE = 0.005  # no processor used for this long, in the event loop: the start is over
WAITING_CALLS = ("7", "271")  # poll, ppoll


def processor_time(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total / 1e9


def waiting(pid):
    try:
        with open(f"/proc/{pid}/syscall") as call:
            return call.read().split()[0] in WAITING_CALLS
    except (OSError, IndexError):
        return False


def start(command, environment):
    """One start: (wall-clock seconds, processor seconds) until the program waits for the user."""
    began = time.perf_counter()
    program = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    idle_since = None
    try:
        while True:
            if program.poll() is not None:
                raise SystemExit(f"{command[0]} ended with status {program.returncode}: "
                                 + program.stderr.read().decode(errors="replace"))
            now = time.perf_counter()
            if waiting(program.pid):
                used = processor_time(program.pid)
                if idle_since and used == idle_since[1]:
                    if now - idle_since[0] >= IDLE:
                        return idle_since[0] - began, used
                else:
                    idle_since = (now, used)
            else:
                idle_since = None
            time.sleep(LOOK_EVERY)
    finally:
        if program.poll() is None:
            program.send_signal(signal.SIGTERM)
            try:
                program.communicate(timeout=30)
            except subprocess.TimeoutExpired:
                program.kill()
                program.communicate()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("periodix")
    parser.add_argument("bare")
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--baseline")
    parser.add_argument("--no-target", action="store_true")
    options = parser.parse_args()

    scratch = tempfile.mkdtemp(prefix="periodix-start-")
    try:
        environment = dict(os.environ)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            environment[name] = os.path.join(scratch, name.lower())
            os.makedirs(environment[name])
        if "QT_QPA_PLATFORM" not in environment and "DISPLAY" not in environment:
            environment["QT_QPA_PLATFORM"] = "offscreen"
        programs = {"bare window": [options.bare]}
        for name, program in (("periodix", options.periodix), ("baseline", options.baseline)):
            if program:
                folder = os.path.join(scratch, name)
                os.makedirs(folder)
                programs[name] = [program, "--folder", folder]

        figures = {name: ([], []) for name in programs}
        try:
            for _ in range(2):
                for command in programs.values():
                    start(command, environment)
            for _ in range(options.rounds):
                for name, command in programs.items():
                    wall, cpu = start(command, environment)
                    figures[name][0].append(wall)
                    figures[name][1].append(cpu)
        except SystemExit as failure:
            print(failure, file=sys.stderr)
            return 2
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    platform = environment.get("QT_QPA_PLATFORM", "xcb")
    bus = "yes" if "DBUS_SESSION_BUS_ADDRESS" in environment else "no"
    print(f"start to the shown window, waiting for the user: median of {options.rounds} rounds, "
          f"platform {platform}, session bus {bus}")
    bare_wall = statistics.median(figures["bare window"][0])
    bare_cpu = statistics.median(figures["bare window"][1])
    ratios = {}
    for name, (walls, cpus) in figures.items():
        wall, cpu = statistics.median(walls), statistics.median(cpus)
        ratios[name] = cpu / bare_cpu
        print(f"  {name:12} {wall * 1000:7.1f} ms wall {wall / bare_wall:5.2f}x   "
              f"{cpu * 1000:7.1f} ms processor {ratios[name]:5.2f}x")
    met = ratios["periodix"] <= TARGET
    print(f"target: the processor time at most {TARGET}x the bare window's: "
          f"{'met' if met else 'missed'}")
    return 0 if met or options.no_target else 1


if __name__ == "__main__":
    sys.exit(main())

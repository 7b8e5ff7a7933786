#!/usr/bin/python3
"""Sets one process beside GNU parallel and a two-worker Dask cluster on the same batch.

Usage:
    /usr/bin/python3 bench/compare_engines.py BUILD/app/periodix [--lines N] [--rounds N]
        [--recipe package/examples/periodix_dask.py] [--word shift|count]

Writes N (default 10,000,000) START,N lines (or START,END with --word count), starts over
thirty years, and a folder with 99 annual holidays; then runs the batch, Monday to Friday:

  one process   periodix WORD --batch over all the lines, on every processor (the default
                --jobs).
  GNU parallel  the README's recipe, parallel --pipe -k --block B periodix ... --jobs 1.
  Dask          the README's recipe, periodix_dask.py, against a cluster of two worker
                processes (one thread each) on 127.0.0.1, started beforehand.

Each engine runs all the lines in parts of 16 MiB; one line (its cost to start: Python or
Perl, connecting, shipping the program); and the first 100,000 lines in one part and in parts
of 32 KiB (the slope between the two is its cost per partition). What remains of the whole
run's time is its cost per line, set beside one process's time per line.

Each run is timed from start to end (wall-clock, and the processor time of all its processes,
the cluster's included), the best of --rounds rounds (default 3), every answer file compared
with one process's. Peak memory is the resident sets of all the engine's processes added up
(the cluster's too, which it holds while idle as well), sampled every 20 ms: pages that
processes share count once in each.

The costs are given in processor time, which a cluster spreads over its workers, and which
varies less than wall-clock time on a machine busy with other work: a cluster of W such
workers takes about  start + (partitions * per partition + lines * per line) / W  for a job,
as long as the answers can reach the machine that writes them.

Exit status 0, 1 when an engine's answers differ from one process's, 2 when one failed.
Needs GNU parallel and python3-distributed (psutil comes with it): run it with /usr/bin/python3.
"""

import argparse
import datetime as dt
import hashlib
import os
import random
import runpy
import subprocess
import sys
import tempfile
import threading
import time
import types

try:
    import distributed  # noqa: F401 (the recipe's engine)
    import psutil
except ImportError:
    psutil = None
if psutil is None:
    sys.stderr.write("install python3-distributed and run this with /usr/bin/python3\n")
    sys.exit(2)

SEED = 20261230
BIG_BLOCK = "16M"  # GNU parallel's sizes; Dask's are the same in MiB
SMALL = 100_000  # lines cut into parts of SMALL_BLOCK for the cost of a partition
SMALL_BLOCK = "32K"
WEEKDAYS = ["--weekdays", "Mon-Fri"]
COMMON_YEAR_JAN1 = dt.date(2001, 1, 1)
# The 99 holidays of the other benchmarks: day i * 365 // 99 of a common year.
HOLIDAYS = [COMMON_YEAR_JAN1 + dt.timedelta(days=i * 365 // 99) for i in range(99)]
CLUSTER = """
import sys
from distributed import LocalCluster
if __name__ == "__main__":
    cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                           dashboard_address=None, local_directory=sys.argv[1])
    print(cluster.scheduler_address, flush=True)
    sys.stdin.read()
    cluster.close()
"""


def write_lines(path, word, lines):
    rng = random.Random(SEED)
    days = [str(dt.date(2000, 1, 1) + dt.timedelta(days=day)) for day in range(30 * 365 + 3700)]
    with open(path, "w", encoding="ascii") as file:
        for _ in range(lines // 100_000):
            chunk = []
            for _ in range(100_000):
                start = int(rng.random() * 30 * 365)
                if word == "count":
                    chunk.append(f"{days[start]},{days[start + int(rng.random() * 3653)]}\n")
                else:
                    chunk.append(f"{days[start]},{1 + int(rng.random() * 3650)}\n")
            file.write("".join(chunk))


def make_folder(program, scratch):
    folder = os.path.join(scratch, "office")
    holidays = os.path.join(scratch, "holidays.csv")
    with open(holidays, "w", encoding="ascii") as file:
        file.writelines(f"{day},Holiday {i + 1}\n" for i, day in enumerate(HOLIDAYS))
    subprocess.run([program, "--folder", folder, "holidays", "import", holidays], check=True,
                   capture_output=True)
    return folder


class PeakMemory:
    """The largest sum of resident sets seen over some processes and all their descendants."""

    def __init__(self, *roots):
        self.roots = list(roots)
        self.peak = 0
        self._done = threading.Event()
        self._thread = threading.Thread(target=self._watch, daemon=True)

    def now(self):
        total = 0
        for root in self.roots:
            try:
                processes = [root, *root.children(recursive=True)]
            except psutil.Error:
                continue
            for process in processes:
                try:
                    total += process.memory_info().rss
                except psutil.Error:
                    pass
        return total

    def _watch(self):
        while not self._done.is_set():
            self.peak = max(self.peak, self.now())
            self._done.wait(0.02)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._done.set()
        self._thread.join()


def processor_time(root):
    """The processor seconds a running process and its descendants have used, those it has
    waited for included."""
    total = 0.0
    for process in [root, *root.children(recursive=True)]:
        try:
            times = process.cpu_times()
        except psutil.Error:
            continue
        total += times.user + times.system + times.children_user + times.children_system
    return total


class Run:
    """One run from file to file: wall-clock and processor seconds, peak memory (bytes), exit
    status. The processor time of a cluster is what it used meanwhile."""

    def __init__(self, command, source, sink, cluster=None):
        before = processor_time(cluster) if cluster else 0.0
        with open(source, "rb") as stdin, open(sink, "wb") as stdout:
            began = time.perf_counter()
            process = psutil.Popen(command, stdin=stdin, stdout=stdout,
                                   stderr=subprocess.DEVNULL)
            with PeakMemory(*([process] + ([cluster] if cluster else []))) as memory:
                _, status, usage = os.wait4(process.pid, 0)
            self.seconds = time.perf_counter() - began
        self.processor = usage.ru_utime + usage.ru_stime
        if cluster:
            self.processor += processor_time(cluster) - before
        self.peak = memory.peak
        self.status = os.waitstatus_to_exitcode(status)


def digest(path):
    with open(path, "rb") as file:
        return hashlib.file_digest(file, "sha256").hexdigest()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--lines", type=int, default=10_000_000)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--word", choices=["shift", "count"], default="shift")
    parser.add_argument("--recipe",
                        default=os.path.join(here, "..", "package", "examples", "periodix_dask.py"))
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    recipe = types.SimpleNamespace(**runpy.run_path(args.recipe, run_name="periodix_dask"))
    batch = [args.word, "--batch", "--keep-going", *WEEKDAYS]

    with tempfile.TemporaryDirectory() as scratch:
        folder = make_folder(program, scratch)
        inputs = {"all": os.path.join(scratch, "lines.csv")}
        write_lines(inputs["all"], args.word, args.lines)
        with open(inputs["all"], "rb") as file:
            head = [file.readline() for _ in range(SMALL)]
        for name, lines in [("small", head), ("one", head[:1])]:
            inputs[name] = os.path.join(scratch, f"{name}.csv")
            with open(inputs[name], "wb") as out:
                out.writelines(lines)
        line_counts = {"all": args.lines, "small": SMALL, "one": 1}
        sink = os.path.join(scratch, "answers")
        cluster_process = psutil.Popen(
            [sys.executable, "-c", CLUSTER, os.path.join(scratch, "dask")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        address = cluster_process.stdout.readline().strip()
        if not address:
            sys.exit("the Dask cluster did not start")
        idle = PeakMemory(cluster_process).now()

        def command(engine, source, block):
            if engine == "GNU parallel":
                return ["parallel", "--pipe", "-k", "--block", block, program, "--folder",
                        folder, *batch, "--no-header", "--jobs", "1"]
            if engine == "Dask":
                return [sys.executable, args.recipe, "--scheduler", address, "--program",
                        program, "--folder", folder, "--block-size", block + "iB", source,
                        args.word, *WEEKDAYS]
            return [program, "--folder", folder, *batch]

        def parts(run):
            engine, source, block = run
            if engine == "GNU parallel":  # a block, and on to the line's end
                return max(1, -(-os.path.getsize(inputs[source]) // parse(block)))
            if engine == "Dask":  # the bytes spread over whole blocks
                return len(recipe.parts_of(inputs[source], block + "iB"))
            return 1

        # The whole input through each; the start (one line), and the cost of a partition
        # (the first SMALL lines in one part and in many).
        runs = [("one process", "all", BIG_BLOCK)]
        for engine in ("GNU parallel", "Dask"):
            runs += [(engine, "all", BIG_BLOCK), (engine, "one", BIG_BLOCK),
                     (engine, "small", BIG_BLOCK), (engine, "small", SMALL_BLOCK)]
        # Each figure the best of the rounds: the least time, the most memory.
        best = {run: [float("inf"), float("inf"), 0] for run in runs}
        failed = False
        try:
            expected = {}
            for source in inputs:
                Run(command("one process", inputs[source], None), inputs[source], sink)
                expected[source] = digest(sink)
            for _ in range(args.rounds):
                for run in runs:
                    engine, source, block = run
                    cluster = cluster_process if engine == "Dask" else None
                    done = Run(command(engine, inputs[source], block), inputs[source], sink,
                               cluster)
                    if done.status != 0:
                        print(f"{run}: exit status {done.status}", file=sys.stderr)
                        return 2
                    if digest(sink) != expected[source]:
                        print(f"{run}: the answers differ from one process's", file=sys.stderr)
                        failed = True
                    figures = best[run]
                    best[run] = [min(figures[0], done.seconds), min(figures[1], done.processor),
                                 max(figures[2], done.peak)]
        finally:
            cluster_process.stdin.close()
            cluster_process.wait()

        print(f"{args.word} --batch over {args.lines:,} lines "
              f"({os.path.getsize(inputs['all']) / 2**20:.0f} MiB) on "
              f"{len(os.sched_getaffinity(0))} processors; best of {args.rounds} rounds")
        print(f"{'':14} {'lines':>10} {'parts':>6} {'time s':>8} {'processor s':>12} "
              f"{'peak MiB':>9}")
        for run, (seconds, processor, peak) in best.items():
            engine, source, block = run
            print(f"{engine:14} {line_counts[source]:10,} {parts(run):6} {seconds:8.2f} "
                  f"{processor:12.2f} {peak / 2**20:9.0f}")
        print(f"(the idle Dask cluster alone: {idle / 2**20:.0f} MiB)")
        one_time, one_processor, _ = best["one process", "all", BIG_BLOCK]
        print(f"one process: {one_processor / args.lines * 1e9:.0f} ns of processor time a line")
        # The costs in processor time, which a cluster spreads over its workers: what sizes it.
        for engine in ("GNU parallel", "Dask"):
            start = best[engine, "one", BIG_BLOCK][1]
            few, many = ((engine, "small", block) for block in (BIG_BLOCK, SMALL_BLOCK))
            per_part = (best[many][1] - best[few][1]) / (parts(many) - parts(few))
            whole = (engine, "all", BIG_BLOCK)
            per_line = (best[whole][1] - start - (parts(whole) - 1) * per_part) / args.lines
            print(f"{engine}: start {start:.2f} s, {per_part * 1e3:.1f} ms a partition, "
                  f"{per_line * 1e9:.0f} ns a line ({per_line * args.lines / one_processor:.1f} "
                  f"times one process's), of processor time; all lines "
                  f"{best[whole][0] / one_time:.1f} times one process's time "
                  f"({best[whole][0] - one_time:+.2f} s)")
    return 1 if failed else 0


def parse(block):
    return int(block[:-1]) * {"K": 2**10, "M": 2**20, "G": 2**30}[block[-1]]


if __name__ == "__main__":
    sys.exit(main())

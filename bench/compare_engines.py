#!/usr/bin/python3
"""Sets one process beside GNU parallel and a two-worker Dask cluster on the same batch.

Usage:
    /usr/bin/python3 bench/compare_engines.py BUILD/app/periodix [--lines N] [--rounds N]
        [--recipe package/examples/periodix_dask.py] [--word shift|count]

Writes N (default 10,000,000) START,N lines (or START,END with --word count), starts over
thirty years, and a folder with 99 annual holidays; then runs the batch, Monday to Friday, over
the whole file:

  one process   periodix WORD --batch, on every processor (the default --jobs).
  GNU parallel  the README's recipe: parallel --pipe -k --block B periodix ... --jobs 1, at two
                block sizes (64 MiB and 1 MiB), and over one line.
  Dask          the README's recipe, periodix_dask.py, against a cluster of two worker
                processes (one thread each) on 127.0.0.1 started beforehand, at the same two
                block sizes, and over one line.

Each is timed from start to end, the best of --rounds rounds (default 3), every answer file
compared with one process's. Peak memory is the resident sets of all the engine's processes
added up (the cluster's too, which it holds while idle as well), sampled every 20 ms: pages
that processes share count once in each.

From the times, for each engine: its cost over one line (starting, shipping the program),
per partition (the slope between the two block sizes) and per line (what remains of the
larger blocks' time, set beside one process's time per line). A cluster of W such workers
takes about  start + (partitions * per partition + lines * per line) / W  for a job, as long
as the answers can reach the machine that writes them.

Exit status 0, 1 when an engine's answers differ from one process's, 2 when one failed.
Needs GNU parallel and python3-distributed (psutil comes with it): run it with /usr/bin/python3.
"""

import argparse
import datetime as dt
import hashlib
import importlib.util
import os
import random
import subprocess
import sys
import tempfile
import threading
import time

try:
    import psutil
    from distributed import LocalCluster  # noqa: F401 (only its presence is checked here)
except ImportError as error:
    sys.stderr.write(f"{error}: install python3-distributed and run this with /usr/bin/python3\n")
    sys.exit(2)

SEED = 20261230
BLOCKS = ["64M", "1M"]  # GNU parallel's sizes; Dask's are the same in MiB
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


def timed(command, source, sink, cluster=None):
    """One run from file to file: its time, peak memory (bytes) and exit status."""
    with open(source, "rb") as stdin, open(sink, "wb") as stdout:
        began = time.perf_counter()
        process = psutil.Popen(command, stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL)
        with PeakMemory(*([process] + ([cluster] if cluster else []))) as memory:
            status = process.wait()
        return time.perf_counter() - began, memory.peak, status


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
    spec = importlib.util.spec_from_file_location("periodix_dask", args.recipe)
    recipe = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(recipe)
    batch = [args.word, "--batch", "--keep-going", *WEEKDAYS]

    with tempfile.TemporaryDirectory() as scratch:
        folder = make_folder(program, scratch)
        source = os.path.join(scratch, "lines.csv")
        write_lines(source, args.word, args.lines)
        one_line = os.path.join(scratch, "one.csv")
        with open(source, "rb") as file, open(one_line, "wb") as out:
            out.write(file.readline())
        sink = os.path.join(scratch, "answers")
        cluster_process = psutil.Popen(
            [sys.executable, "-c", CLUSTER, os.path.join(scratch, "dask")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        address = cluster_process.stdout.readline().strip()
        if not address:
            sys.exit("the Dask cluster did not start")
        idle = PeakMemory(cluster_process).now()

        def parallel(block):
            return ["parallel", "--pipe", "-k", "--block", block, program, "--folder", folder,
                    *batch, "--no-header", "--jobs", "1"]

        def dask(block):
            return [sys.executable, args.recipe, "--scheduler", address, "--program", program,
                    "--folder", folder, "--block-size", block + "iB", source, args.word,
                    *WEEKDAYS]

        runs = {"one process": ([program, "--folder", folder, *batch], None)}
        for block in BLOCKS:
            runs[f"GNU parallel, {block}iB parts"] = (parallel(block), None)
            runs[f"Dask, {block}iB parts"] = (dask(block), cluster_process)
        best = {name: (float("inf"), 0) for name in runs}
        expected = None
        failed = False
        try:
            for _ in range(args.rounds):
                for name, (command, cluster) in runs.items():
                    seconds, peak, status = timed(command, source, sink, cluster)
                    if status != 0:
                        print(f"{name}: exit status {status}", file=sys.stderr)
                        return 2
                    expected = expected or digest(sink)
                    if digest(sink) != expected:
                        print(f"{name}: the answers differ from one process's", file=sys.stderr)
                        failed = True
                    best[name] = (min(best[name][0], seconds), max(best[name][1], peak))
            start = {}
            for engine, command in [("GNU parallel", parallel(BLOCKS[0])),
                                    ("Dask", dask(BLOCKS[0]))]:
                command = [one_line if part == source else part for part in command]
                start[engine] = min(timed(command, one_line, sink)[0] for _ in range(args.rounds))
        finally:
            cluster_process.stdin.close()
            cluster_process.wait()

        # GNU parallel reads a block and on to the line's end; Dask spreads the bytes over
        # whole blocks.
        size = os.path.getsize(source)
        parts = {("GNU parallel", block): -(-size // parse(block)) for block in BLOCKS}
        parts.update({("Dask", block): len(recipe.parts_of(source, block + "iB"))
                      for block in BLOCKS})
        print(f"{args.lines:,} {args.word} lines ({os.path.getsize(source) / 2**20:.0f} MiB), "
              f"{len(os.sched_getaffinity(0))} processors; best of {args.rounds} rounds")
        print(f"{'':28} {'parts':>6} {'time s':>8} {'peak MiB':>9}")
        for name, (seconds, peak) in best.items():
            engine, _, block = name.partition(", ")
            count = parts[engine, block.split("iB")[0]] if block else 1
            print(f"{name:28} {count:6} {seconds:8.2f} {peak / 2**20:9.0f}")
        print(f"(the idle Dask cluster alone: {idle / 2**20:.0f} MiB)")
        one = best["one process"][0]
        print(f"one process: {one / args.lines * 1e9:.0f} ns a line")
        for engine in ("GNU parallel", "Dask"):
            large, small = (best[f"{engine}, {block}iB parts"][0] for block in BLOCKS)
            few, many = (parts[engine, block] for block in BLOCKS)
            per_part = (small - large) / (many - few)
            # The start is that of one part already.
            per_line = (large - start[engine] - (few - 1) * per_part) / args.lines
            print(f"{engine}: start {start[engine]:.2f} s, {per_part * 1e3:.1f} ms a partition, "
                  f"{per_line * 1e9:.0f} ns a line ({per_line * args.lines / one:.1f} times one "
                  f"process's); {large / one:.1f} times one process's time with "
                  f"{BLOCKS[0]}iB parts, {large - one:+.2f} s")
    return 1 if failed else 0


def parse(block):
    return int(block[:-1]) * {"K": 2**10, "M": 2**20, "G": 2**30}[block[-1]]


if __name__ == "__main__":
    sys.exit(main())

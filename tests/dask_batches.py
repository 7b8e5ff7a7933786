#!/usr/bin/python3
"""Runs both batches beyond one process, as the README tells users to, and joins the parts.

Usage:
    /usr/bin/python3 tests/dask_batches.py PERIODIX RECIPE README CALENDAR.ics

Makes a folder with a holiday list (and, where the program keeps calendars, CALENDAR.ics kept
in it) and two inputs of a few hundred thousand lines, START,END and START,N, each with a header
after a byte order mark, lines ending in CR LF, blanks around fields, blank lines, bad lines,
invalid UTF-8, a lone CR inside a line, a line longer than the program takes and blank lines at
the end. Starts a Dask cluster of two worker processes on 127.0.0.1 (no dashboard) and runs
RECIPE (the Dask recipe the package ships) against it:

  count     the real program shipped to the workers, with --calendar naming a file in the
            shipped folder; the joined answers, exit status and messages equal one run's.
  shift     a stand-in program that keeps each part it is given and holds the first part it
            starts until the test has killed the worker process running it; Dask runs the
            part again, the answers, status and messages still equal one run's, and the parts
            kept, joined, are the input's bytes: cut at line ends and passed on untouched.
  edge      a part that ends in blank lines: the answers equal one run's, but one run calls
            the blank lines bad (a line follows them) and the part cannot know it, so the joined
            status is 0 against one run's 2, as the README says.

Then the README's own commands, word for word: its Dask recipe (a cluster of the recipe's own)
and its GNU parallel recipe, over the START,N input, joined answers compared with one run's.

Exit status: 0 when all agrees; 1 when something differs (each listed); 77 (a skip) when
python3-distributed cannot be imported, with the reason.
"""

import datetime as dt
import os
import random
import re
import runpy
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import types

try:
    import dask
    from distributed import Client, LocalCluster
except ImportError as error:
    print(f"SKIP: python3-distributed cannot be imported ({error}); "
          "scripts/install-deps.sh installs it")
    sys.exit(77)

SEED = 20261229
BLOCK = "512KiB"  # many parts from inputs of a few MB
WEEKDAYS = ["--weekdays", "Mon-Fri"]
INSTALLED_RECIPE = "/usr/share/doc/periodix/examples/periodix_dask.py"
LINE_MESSAGE = re.compile(rb"^periodix [a-z]+: line \d+: ")

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def lines_of(word, count, rng):
    """A header, then `count` lines of every kind a batch meets, then blank lines."""
    days = [str(dt.date(2000, 1, 1) + dt.timedelta(days=day)) for day in range(14000)]
    lines = [b"\xef\xbb\xbfstart,end\n" if word == "count" else b"\xef\xbb\xbfstart,n\n"]
    odd = [
        b"\n",  # blank, a line follows: bad
        b"  \n",  # blanks alone
        b"\xff\xfe,\xc3(\n",  # invalid UTF-8
        b"2026-03-02,2026-03-0\r9\n",  # a lone CR: no line end
        b"2026-02-30,2026-03-01\n",  # no such day
        b"9999-12-30,3650\n",  # a walk past the last day (a count of a bad end)
        b"start,end\n",  # a header where none may be
    ]
    for number in range(count):
        if number % 997 == 0:
            lines.append(odd[(number // 997) % len(odd)])
            continue
        start = 5 + int(rng.random() * 10000)
        if word == "count":  # a few ending before they start
            text = f"{days[start]},{days[start - 5 + int(rng.random() * 3655)]}"
        else:
            text = f"{days[start]},{int(rng.random() * 7301) - 3650}"
        if number % 13 == 0:
            text = f" {text.replace(',', ' , ')}\t"
        lines.append(text.encode() + (b"\r\n" if number % 7 == 0 else b"\n"))
    lines.insert(len(lines) // 3, b"2026-01-01," + b"7" * (1100 * 1024) + b"\n")  # too long
    lines.append(b"\n\n")
    return b"".join(lines)


def one_run(program, folder, word, options, data):
    """The whole input through one process, in the folder as the workers have it."""
    done = subprocess.run([program, "--folder", ".", word, "--batch", "--keep-going", *options],
                          input=data, capture_output=True, cwd=folder, check=False)
    return done.stdout, done.returncode, done.stderr


def messages(text):
    """The program's messages: those about lines in order, the others once each."""
    lines = [line for line in text.splitlines() if line.startswith(b"periodix ")]
    return ([line for line in lines if LINE_MESSAGE.match(line)],
            {line for line in lines if not LINE_MESSAGE.match(line)})


def compare(name, expected, answers, status, errors):
    want_answers, want_status, want_errors = expected
    check(answers == want_answers,
          f"{name}: joined answers equal one run's ({len(want_answers)} bytes)")
    check(status == want_status, f"{name}: joined status {status}, one run's {want_status}")
    check(messages(errors) == messages(want_errors),
          f"{name}: messages equal one run's ({len(messages(want_errors)[0])} about lines)")


def recipe_command(recipe, scheduler, program, folder, block, path, word, options):
    return [sys.executable, recipe, "--scheduler", scheduler, "--program", program,
            "--folder", folder, "--block-size", str(block), path, word, *options]


def wait_for_file(path, process, what):
    """Waits for `path` while `process` runs; the time limit only ends a broken run."""
    deadline = time.monotonic() + 240
    while not os.path.exists(path):
        if process.poll() is not None or time.monotonic() > deadline:
            raise RuntimeError(f"{what}: never happened (recipe status {process.poll()})")
        time.sleep(0.05)


def gate_program(scratch, program):
    """A periodix that keeps the part it reads and holds the first part until killed."""
    gate = os.path.join(scratch, "gate")
    os.makedirs(os.path.join(gate, "parts"))
    path = os.path.join(gate, "periodix")
    with open(path, "w", encoding="utf-8") as script:
        script.write(f"""#!/bin/sh
gate={shlex.quote(gate)}
if mkdir "$gate/taken" 2>/dev/null; then
    echo "$$ $PPID" > "$gate/started.new" && mv "$gate/started.new" "$gate/started"
    exec sleep 600
fi
part=$(mktemp "$gate/parts/part.XXXXXX") || exit 1
tee "$part" | {shlex.quote(program)} "$@"
""")
    os.chmod(path, 0o755)
    return gate, path


def parts_joined(gate, data):
    """Whether the parts kept (each once, reruns aside) joined in order are `data`, and each
    but the last ends a line; and how many there were, empty ones aside."""
    parts = set()
    for name in os.listdir(os.path.join(gate, "parts")):
        with open(os.path.join(gate, "parts", name), "rb") as file:
            parts.add(file.read())
    # A line longer than a block leaves the next block's part empty.
    ordered = sorted(parts - {b""}, key=data.find)
    joined = b"".join(ordered) == data
    return joined and all(part.endswith(b"\n") for part in ordered[:-1]), len(ordered)


def readme_block(readme, marker):
    """The README's indented command holding `marker`, its continued lines joined."""
    with open(readme, encoding="utf-8") as file:
        lines = file.read().splitlines()
    for number, line in enumerate(lines):
        if line.startswith("    ") and marker in line:
            command = line.strip()
            while command.endswith("\\"):
                number += 1
                command = command[:-1] + " " + lines[number].strip()
            return command
    raise RuntimeError(f"README: no command with {marker!r}")


def make_folder(program, scratch, calendar):
    """A holiday list, the calendar as a file in the folder, kept too where the program can."""
    folder = os.path.join(scratch, "home", "office")
    for day, name in [("2026-01-01", "New Year"), ("2026-05-01", "Labour Day"),
                      ("2026-10-03", "Unity Day"), ("2026-12-25", "Christmas")]:
        subprocess.run([program, "--folder", folder, "holidays", "add", day, name], check=True,
                       capture_output=True)
    shutil.copy(calendar, os.path.join(folder, "germany.ics"))
    if subprocess.run([program, "help", "calendars"], capture_output=True,
                      check=False).returncode == 0:
        subprocess.run([program, "--folder", folder, "calendars", "add", calendar], check=True,
                       capture_output=True)
        print("the folder keeps a calendar too")
    return folder


def edge_block(recipe_module, path):
    """A block size that cuts the input at `path` right after its run of blank lines, as the
    recipe cuts it."""
    for block in range(8, os.path.getsize(path)):
        parts = dask.compute(*recipe_module.parts_of(path, block), scheduler="synchronous")
        if parts[0].endswith(b"\n\n") and parts[1][:1] not in (b"\n", b""):
            return block
    raise RuntimeError("no block size cuts the input after its blank lines")


def killed_worker(client, command, gate, answers_path, errors_path):
    """Runs the recipe and kills the worker process that runs the part held; its status."""
    held = None
    with open(answers_path, "wb") as answers, open(errors_path, "wb") as errors:
        running = subprocess.Popen(command, stdout=answers, stderr=errors)
        try:
            wait_for_file(os.path.join(gate, "started"), running, "a part started")
            with open(os.path.join(gate, "started"), encoding="utf-8") as file:
                held, worker = (int(pid) for pid in file.read().split())
            check(worker in set(client.run(os.getpid).values()),
                  f"the part held runs in a worker process ({worker}), which is killed")
            os.kill(worker, signal.SIGKILL)
            return running.wait(timeout=240)
        finally:
            if running.poll() is None:
                running.kill()
            if held:
                os.kill(held, signal.SIGKILL)


def on_dask(program, recipe, recipe_module, folder, scratch, inputs, options, data, expected):
    """The recipe against a cluster of two worker processes started here."""
    # An input and a block size that cut it after its blank lines, found before the cluster
    # starts (here Dask's own scheduler reads the parts).
    edge_path = os.path.join(scratch, "edge.csv")
    edge = (b"2026-01-01,2026-01-31\n" + b"\n" * 3 +
            b"".join(f"2026-02-{day:02},2026-03-01\n".encode() for day in range(1, 10)))
    with open(edge_path, "wb") as file:
        file.write(edge)
    edge_block_size = edge_block(recipe_module, edge_path)
    edge_expected = one_run(program, folder, "count", WEEKDAYS, edge)

    cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                           dashboard_address=None, local_directory=os.path.join(scratch, "dask"))
    client = Client(cluster)
    try:
        address = cluster.scheduler_address
        # count: the real program shipped, a calendar named relative to the folder.
        done = subprocess.run(
            recipe_command(recipe, address, program, folder, BLOCK, inputs["count"], "count",
                           options["count"]), capture_output=True, check=False)
        compare("count on Dask", expected["count"], done.stdout, done.returncode, done.stderr)

        # shift: a worker process killed while it runs a part.
        gate, stand_in = gate_program(scratch, program)
        answers_path = os.path.join(scratch, "shift-answers")
        errors_path = os.path.join(scratch, "shift-errors")
        status = killed_worker(
            client, recipe_command(recipe, address, stand_in, folder, BLOCK, inputs["shift"],
                                   "shift", options["shift"]), gate, answers_path, errors_path)
        with open(answers_path, "rb") as answers, open(errors_path, "rb") as errors:
            compare("shift on Dask, a worker killed", expected["shift"], answers.read(), status,
                    errors.read())
        joined, count = parts_joined(gate, data["shift"])
        check(joined and count > 2,
              f"the {count} parts given to the program are the input's bytes, cut at line ends")

        # A part that ends in blank lines cannot know that a line follows them.
        done = subprocess.run(
            recipe_command(recipe, address, program, folder, edge_block_size, edge_path, "count",
                           WEEKDAYS), capture_output=True, check=False)
        check(done.stdout == edge_expected[0],
              "blank lines ending a part: answers equal one run's")
        check((edge_expected[1], done.returncode) == (2, 0),
              f"blank lines ending a part: one run's status {edge_expected[1]} (they are bad), "
              f"joined {done.returncode} (the part cannot tell), as the README says")
    finally:
        client.close()
        cluster.close()


def readme_recipes(program, recipe, readme, scratch, expected):
    """The README's commands as they stand, with periodix on PATH and ~ a scratch home that
    holds due.csv and the folder office."""
    home = os.path.join(scratch, "home")
    bin_folder = os.path.join(scratch, "bin")
    os.makedirs(bin_folder)
    os.symlink(program, os.path.join(bin_folder, "periodix"))
    os.symlink(sys.executable, os.path.join(bin_folder, "python3"))  # the one with Dask
    # The recipe's own cluster keeps its workers' files in the scratch folder too.
    env = dict(os.environ, HOME=home, PATH=bin_folder + os.pathsep + os.environ["PATH"],
               DASK_TEMPORARY_DIRECTORY=os.path.join(scratch, "dask"))
    # The Dask recipe starts a worker process for each processor it may use: two.
    two_processors = sorted(os.sched_getaffinity(0))[:2]
    want_answers, want_status, _ = expected
    for name, marker in [("Dask", INSTALLED_RECIPE), ("GNU parallel", "parallel --pipe")]:
        command = readme_block(readme, marker).replace(INSTALLED_RECIPE, shlex.quote(recipe))
        done = subprocess.run(["bash", "-c", command], cwd=home, env=env, check=False,
                              capture_output=True,
                              preexec_fn=lambda: os.sched_setaffinity(0, two_processors))
        with open(os.path.join(home, "days.txt"), "rb") as file:
            answers = file.read()
        os.remove(os.path.join(home, "days.txt"))
        # GNU parallel's status is the number of parts that failed.
        status_agrees = (done.returncode == want_status if name == "Dask" else
                         (done.returncode != 0) == (want_status != 0))
        check(answers == want_answers and status_agrees,
              f"the README's {name} recipe: answers equal one run's, status {done.returncode} "
              f"where one run's is {want_status}")
        if answers != want_answers or not status_agrees:
            sys.stderr.buffer.write(done.stderr[-2000:])


def main():
    program, recipe, readme, calendar = sys.argv[1:5]
    rng = random.Random(SEED)
    recipe_module = types.SimpleNamespace(**runpy.run_path(recipe, run_name="periodix_dask"))

    with tempfile.TemporaryDirectory() as scratch:
        folder = make_folder(program, scratch, calendar)
        # due.csv: the name the README's commands read.
        inputs = {word: os.path.join(scratch, "home", name)
                  for word, name in [("count", "periods.csv"), ("shift", "due.csv")]}
        options = {"count": [*WEEKDAYS, "--calendar", "germany.ics"], "shift": WEEKDAYS}
        data = {"count": lines_of("count", 300_000, rng), "shift": lines_of("shift", 560_000, rng)}
        expected = {}
        for word, path in inputs.items():
            with open(path, "wb") as file:
                file.write(data[word])
            expected[word] = one_run(program, folder, word, options[word], data[word])
            check(expected[word][1] == 2, f"one run of {word} --batch: status 2 (bad lines)")

        on_dask(program, recipe, recipe_module, folder, scratch, inputs, options, data, expected)
        readme_recipes(program, recipe, readme, scratch, expected["shift"])

    if failures:
        print(f"{len(failures)} failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

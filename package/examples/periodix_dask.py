#!/usr/bin/python3
"""Runs a Periodix batch over a Dask cluster, with the answers of one run.

    python3 periodix_dask.py [--scheduler ADDRESS] [--program FILE] [--folder DIR]
                             [--block-size SIZE] INPUT WORD [OPTION ...] > ANSWERS

INPUT is cut at line ends into parts of about SIZE bytes (default 64MiB), which the workers read
themselves: a file all of them see, or an address fsspec reads (hdfs://, s3://, ... with its
packages). Each part goes, its bytes as they are, through `periodix WORD --batch` with the
OPTIONs (--weekdays Mon-Fri, --holidays-count, ...) on a worker, and the answers come out on
standard output in input order: the bytes one run of the program would write, header line and
bad lines included.

--scheduler names a running cluster (tls://scheduler.example:8786, its certificates in Dask's
configuration; tcp:// where the network is trusted). Without it the run has a cluster of its own on
this machine: a worker process for each processor, reached from this machine alone (127.0.0.1),
stopped at the end.

The program (--program, default the periodix on PATH; what travels is the command line alone,
periodix-cli, which periodix hands its command words to) and its folder (--folder, default the user's data folder) travel with the job: each
worker unpacks them on joining, a worker that replaces a lost one too. The folder goes whole,
so the holiday list, the calendars kept there and any file an option names relative to it
(--calendar extra.ics) come along. The workers need the libraries the program links (Debian
12: libqt6core6 and libical3).

Messages go to standard error, their line numbers counted in the whole input; a message not
about a line is said once. Exit status: 0; 2 when a line was bad, as for one run, but a blank
line that ends a part is no bad line there, though one run would call it bad for the line that
follows; 1 when a part was not done (its answers and those after it are not written).
"""

import argparse
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import uuid

import dask
from dask.bytes import read_bytes
from distributed import Client, LocalCluster, WorkerPlugin, get_worker

PROGRAM = "periodix"
FOLDER = "folder"


def transient(member):
    """The folder's lock and unfinished saves belong to this machine; the rest travels."""
    name = os.path.basename(member.name)
    return None if name == ".periodix.lock" or name.endswith(".periodix-save") else member


def command_line(program):
    """The program that works the command words for `program`: periodix hands them to
    periodix-cli, installed among the package's programs or, in a build folder, beside it. Any
    other program (periodix-cli itself, a wrapper) is shipped as it is."""
    program = os.path.realpath(program)
    folder = os.path.dirname(program)
    for candidate in (os.path.join(folder, "..", "libexec", "periodix", "periodix-cli"),
                      os.path.join(folder, "periodix-cli")):
        if os.path.basename(program) == PROGRAM and os.access(candidate, os.X_OK):
            return os.path.realpath(candidate)
    return program


class Shipment(WorkerPlugin):
    """The program and its folder, unpacked on every worker that joins the cluster."""

    def __init__(self, program, folder):
        bundle = io.BytesIO()
        # Links are followed: a holiday list kept elsewhere travels as the file it leads to.
        with tarfile.open(fileobj=bundle, mode="w", dereference=True) as tar:
            tar.add(program, arcname=PROGRAM)
            tar.add(folder, arcname=FOLDER, filter=transient)
        self.bundle = bundle.getvalue()
        self.name = f"periodix-{uuid.uuid4().hex}"
        self.home = None

    def setup(self, worker):
        self.home = os.path.join(worker.local_directory, self.name)
        with tarfile.open(fileobj=io.BytesIO(self.bundle)) as tar:
            if hasattr(tarfile, "data_filter"):
                tar.extractall(self.home, filter="data")
            else:
                tar.extractall(self.home)
        # The archive carries the run bit, which a file sent with Client.upload_file loses;
        # the program gets it whatever the unpacking kept.
        os.chmod(os.path.join(self.home, PROGRAM), 0o755)

    def teardown(self, worker):
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)


def run_part(data, first, shipment, word, options):
    """One part through the program on this worker: its answers, status, messages and lines."""
    home = get_worker().plugins[shipment].home
    command = [os.path.join(home, PROGRAM), "--folder", ".", word, "--batch", "--keep-going",
               "--jobs", "1"]
    if not first:
        command.append("--no-header")  # only the input's first line may be a header
    done = subprocess.run(command + options, input=data, capture_output=True,
                          cwd=os.path.join(home, FOLDER), check=False)
    return done.stdout, done.returncode, done.stderr, data.count(b"\n")


def parts_of(path, block_size):
    """The input cut at line ends, each part read by the worker that works it."""
    _, files = read_bytes(path, delimiter=b"\n", blocksize=block_size, sample=False)
    if len(files) != 1:
        raise ValueError(f"{path} names {len(files)} files; give one")
    return files[0]


LINE_NUMBER = re.compile(rb"^([^:\n]*: line )(\d+)(: )")


def run(client, parts, word, options, program, folder, answers, messages):
    """Runs the parts on the cluster and writes their answers in order; the exit status."""
    shipment = Shipment(program, folder)
    client.register_worker_plugin(shipment, name=shipment.name)
    try:
        tasks = [dask.delayed(run_part)(part, number == 0, shipment.name, word, options)
                 for number, part in enumerate(parts)]
        status, line, said = 0, 1, set()
        for number, future in enumerate(client.compute(tasks)):
            try:
                out, part_status, errors, lines = future.result()
            except Exception as error:  # the part's task failed, on every worker tried
                messages.write(f"periodix_dask: part {number + 1} (from line {line}) failed: "
                               f"{error}\n".encode())
                return 1
            future.release()
            done = part_status in (0, 2)
            if done:
                answers.write(out)
            for message in errors.splitlines(keepends=True):
                found = LINE_NUMBER.match(message)
                if found:
                    message = LINE_NUMBER.sub(
                        lambda m: m[1] + str(int(m[2]) + line - 1).encode() + m[3], message)
                elif message in said:
                    continue
                said.add(message)
                messages.write(message)
            if not done:
                messages.write(f"periodix_dask: part {number + 1} (from line {line}) was not "
                               f"done: status {part_status}\n".encode())
                return 1
            status = max(status, part_status)
            line += lines
        return status
    finally:
        client.unregister_worker_plugin(shipment.name)


def main():
    data_home = os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share")
    parser = argparse.ArgumentParser(description="Runs a Periodix batch over a Dask cluster.")
    parser.add_argument("--scheduler", help="a running cluster's scheduler address")
    parser.add_argument("--program", default=shutil.which(PROGRAM), help="periodix to ship")
    parser.add_argument("--folder", default=os.path.join(data_home, "periodix"),
                        help="its folder to ship")
    parser.add_argument("--block-size", default="64MiB", help="bytes of a part")
    parser.add_argument("input")
    parser.add_argument("word", choices=["count", "shift"])
    parser.add_argument("options", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if not args.program or not os.access(args.program, os.X_OK):
        parser.error(f"no periodix program to ship: {args.program or 'none on PATH'}")
    if not os.path.isdir(args.folder):
        parser.error(f"no folder to ship: {args.folder}")

    if args.scheduler:
        cluster = None
        client = Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=len(os.sched_getaffinity(0)), threads_per_worker=1,
                               host="127.0.0.1", dashboard_address=None)
        client = Client(cluster)
    try:
        parts = parts_of(args.input, args.block_size)
        return run(client, parts, args.word, args.options, command_line(args.program),
                   args.folder, sys.stdout.buffer, sys.stderr.buffer)
    finally:
        client.close()
        if cluster:
            cluster.close()


if __name__ == "__main__":
    sys.exit(main())

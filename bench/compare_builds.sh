#!/usr/bin/env bash
# Sets the calculations' benchmarks of two builds side by side, in one go and under the same
# conditions: the period count, the offset search and both batches, rounds alternating between
# the two programs, each figure the best of its rounds.
#
# Usage: bench/compare_builds.sh BEFORE/periodix_bench AFTER/periodix_bench [ROUNDS]
set -euo pipefail
before=$1
after=$2
rounds=${3:-5}
filter='BM_PeriodCount|BM_OffsetSearch|BM_BatchCount|BM_BatchShift'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ((round = 1; round <= rounds; ++round)); do
    for side in before after; do
        QT_QPA_PLATFORM=offscreen "${!side}" --benchmark_filter="$filter" \
            --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null |
            grep '^"' >"$scratch/$side.$round.csv"
    done
done
python3 - "$scratch" "$rounds" <<'PY'
import csv, sys, glob
scratch, rounds = sys.argv[1], int(sys.argv[2])
best = {}
for side in ("before", "after"):
    for path in glob.glob(f"{scratch}/{side}.*.csv"):
        for row in csv.reader(open(path)):
            name, unit = row[0], row[4]
            time = float(row[3])  # cpu_time
            key = (name, side)
            if key not in best or time < best[key][0]:
                best[key] = (time, unit)
names = sorted({name for name, _ in best}, key=lambda n: list(k[0] for k in best).index(n))
print(f"{'benchmark (best of %d, CPU time)' % rounds:46} {'before':>14} {'after':>14} {'after/before':>13}")
for name in names:
    b, unit = best.get((name, "before"), (float("nan"), ""))
    a, _ = best.get((name, "after"), (float("nan"), ""))
    print(f"{name:46} {b:11.1f} {unit:2} {a:11.1f} {unit:2} {a / b:13.2f}")
PY

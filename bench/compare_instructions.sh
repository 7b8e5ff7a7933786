#!/usr/bin/env bash
# Sets the calculations of two builds side by side in instructions, counted by Valgrind's
# callgrind: a figure a busy or shared machine does not disturb, where the times of
# compare_builds.sh can wander by a tenth from one round to the next. Each benchmark runs once
# (one call of the calculation, or one batch of 100,000 lines on one thread), and only the
# instructions of the calculation itself and what it calls are counted.
#
# Usage: bench/compare_instructions.sh BEFORE/periodix_bench AFTER/periodix_bench
set -euo pipefail
before=$1
after=$2
command -v valgrind >/dev/null || { echo "valgrind is needed: apt-get install valgrind" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each benchmark with the function whose instructions are counted.
cases=(
    'BM_PeriodCount$=periodix::countPeriod*'
    'BM_PeriodCountCalendar$=periodix::countPeriod*'
    'BM_PeriodCount/reversed_table$=periodix::countPeriod*'
    'BM_OffsetSearch$=periodix::searchOffset*'
    'BM_OffsetSearchBackwards$=periodix::searchOffset*'
    'BM_BatchCount/100000/1$=periodix::(anonymous namespace)::Calculation<(periodix::BatchCalculation)0>::operator()*'
    'BM_BatchCountCalendar/100000/1$=periodix::(anonymous namespace)::Calculation<(periodix::BatchCalculation)0>::operator()*'
    'BM_BatchShift/100000/1$=periodix::(anonymous namespace)::Calculation<(periodix::BatchCalculation)1>::operator()*'
    'BM_BatchShiftCalendar/100000/1$=periodix::(anonymous namespace)::Calculation<(periodix::BatchCalculation)1>::operator()*'
)

count() { # program filter function: instructions per iteration
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$scratch/out" \
        --toggle-collect="$3" "$1" --benchmark_filter="$2" --benchmark_min_time=0 \
        --benchmark_format=csv 2>/dev/null >"$scratch/csv"
    local iterations total
    iterations=$(grep '^"' "$scratch/csv" | cut -d, -f2)
    total=$(callgrind_annotate "$scratch/out" 2>/dev/null | grep -m1 'PROGRAM TOTALS' |
        awk '{gsub(",", "", $1); print $1}')
    echo $((total / iterations))
}

printf '%-34s %14s %14s %13s\n' "benchmark (instructions)" before after after/before
for case in "${cases[@]}"; do
    filter=${case%%=*}
    function=${case#*=}
    b=$(count "$before" "$filter" "$function")
    a=$(count "$after" "$filter" "$function")
    printf '%-34s %14d %14d %13s\n' "${filter%$}" "$b" "$a" "$(awk "BEGIN { printf \"%.3f\", $a / $b }")"
done

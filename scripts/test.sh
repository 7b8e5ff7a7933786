#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the formatting and runs the
# whole test suite; then builds again with AddressSanitizer and UndefinedBehaviorSanitizer, and
# with the assertions on (build-asan/), and runs the suite there, where any report or failed
# assertion fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DPERIODIX_WERROR=ON
bash scripts/check-format.sh
(cd build && ctest --output-on-failure -j2)

cmake --preset asan
cmake --build --preset asan -j"$(nproc)"
# The benchmarks' figures mean nothing under the sanitizers, the Debian package is made from the
# plain build, the Dask test runs Python around the program, and the slow kill test kills at the
# same system calls as in the plain build, whose run has shown what they show: their tests stay
# there.
ctest --preset asan -j2 -LE "bench|package|dask|slow"

#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the formatting and runs the
# whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DPERIODIX_WERROR=ON
bash scripts/check-format.sh
cd build
ctest --output-on-failure -j2

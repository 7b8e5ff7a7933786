#!/usr/bin/env bash
# Installs what building and running need where it is missing (the test tools come with
# scripts/test.sh), builds the program alone (no tests or benchmarks) and starts it as
# the application menu would: in the user's own data folder (~/.local/share/periodix), which it
# makes on first use, with the texts copied in. With PERIODIX_HOME set it works in that folder
# instead (--folder). Further arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target periodix
program="$PWD/build/app/periodix"
if [[ -n ${PERIODIX_HOME:-} ]]; then
    # The program makes the folder and copies the texts in itself.
    exec "$program" --folder "$PERIODIX_HOME" "$@"
fi
# Earlier versions of this script kept the files in ~/Periodix.
if [[ -e $HOME/Periodix/holidays.dat ]]; then
    echo "Holidays from an earlier run are in ~/Periodix: start with PERIODIX_HOME=~/Periodix," \
        "or move holidays.dat to ~/.local/share/periodix." >&2
fi
exec "$program" "$@"

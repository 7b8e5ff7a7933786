#!/usr/bin/env bash
# Installs what is missing, builds and starts Periodix. The program keeps holidays.dat and its
# two texts in its working folder: $PERIODIX_HOME, by default ~/Periodix, kept apart from the
# build so that a clean build never touches the user's holidays.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
home="${PERIODIX_HOME:-$HOME/Periodix}"
mkdir -p "$home"
for text in memo1.txt memo2.txt; do
    [[ -e "$home/$text" || ! -e "build/app/$text" ]] || cp "build/app/$text" "$home/$text"
done
program="$PWD/build/app/periodix"
cd "$home"
exec "$program"

#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find app about bench cli core forms fuzz holidays main_window platform tests \
    -name '*.cpp' -o -name '*.h' | sort)
((${#files[@]})) || exit 0
clang-format --dry-run --Werror "${files[@]}"
echo "Formatting: ${#files[@]} files checked."

#!/usr/bin/env bash
# Makes the Debian package from the build for the tests that look at it, into a folder of its
# own that holds nothing else.
# Usage: package_build.sh BUILD_FOLDER PACKAGE_FOLDER
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out/cpack" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; echo "FAIL: cpack" >&2; exit 1; }
debs=("$out"/cpack/periodix_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: no package made" >&2; exit 1; }
mv "${debs[0]}" "$out/"
echo "Made $(basename "${debs[0]}")"

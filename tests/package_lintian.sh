#!/usr/bin/env bash
# Builds the Debian package and has Debian's lintian check it, pedantic and experimental tags
# included. Any tag it reports fails the test; a tag the package overrides, with its reason in
# the overrides file, is not reported.
# Usage: package_lintian.sh BUILD_FOLDER
set -uo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
debs=("$scratch"/out/periodix_*.deb)
[[ -f ${debs[0]} ]] || fail "no package made"

lintian -I -E --pedantic "${debs[0]}" >"$scratch/lintian.log" 2>&1
status=$?
cat "$scratch/lintian.log"
! grep -Eq '^[EWIPXC]: ' "$scratch/lintian.log" || fail "lintian reports the tags above"
((status == 0)) || fail "lintian ended with status $status"
echo "lintian: no tags for $(basename "${debs[0]}")"

#!/usr/bin/env bash
# Has Debian's lintian check the Debian package (made by package_build.sh), pedantic and
# experimental tags included. Any tag it reports fails the test; a tag the package overrides,
# with its reason in the overrides file, is not reported.
# Usage: package_lintian.sh PACKAGE_FOLDER
set -uo pipefail
packages=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

debs=("$packages"/periodix_*.deb)
[[ -f ${debs[0]} ]] || fail "no package in $packages (package_build makes it)"

lintian -I -E --pedantic "${debs[0]}" >"$scratch/lintian.log" 2>&1
status=$?
cat "$scratch/lintian.log"
! grep -Eq '^[EWIPXC]: ' "$scratch/lintian.log" || fail "lintian reports the tags above"
((status == 0)) || fail "lintian ended with status $status"
echo "lintian: no tags for $(basename "${debs[0]}")"

#!/usr/bin/env bash
# The libraries the window program loads at start: none of Qt Network, nor what it brings with it
# (Kerberos, libproxy), neither named by the program itself (readelf) nor brought in by another
# library it loads (ldd); the command line loads no window libraries at all, and the launcher
# nothing but the C library.
# Usage: window_libraries.sh WINDOW_PROGRAM COMMAND_PROGRAM LAUNCHER
set -euo pipefail
window=$1
command=$2
launcher=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

needed=$(readelf -d "$window" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[[ -n $needed ]] || fail "readelf names no library of $window"
if grep -i -E 'libQt6Network' <<<"$needed"; then
    fail "$window names Qt Network"
fi
loaded=$(ldd "$window")
if grep -i -E 'libQt6Network|libgssapi|libkrb5|libproxy' <<<"$loaded"; then
    fail "$window loads Qt Network or what it brings"
fi
# The session bus, by which a second start reaches the window, comes with Qt Gui.
grep -q 'libQt6DBus' <<<"$loaded" || fail "$window does not load Qt D-Bus"
if ldd "$command" | grep -E 'libQt6(Gui|Widgets|Network|DBus)'; then
    fail "$command loads window libraries"
fi
# The sanitizer builds' run-time libraries aside, which come with every program there.
launcher_needs=$(readelf -d "$launcher" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
    grep -v -E '^lib(asan|ubsan)\.so' || true)
[[ $launcher_needs == libc.so.6 ]] ||
    fail "$launcher loads more than the C library: $(echo $launcher_needs)"
echo "$(wc -l <<<"$loaded") libraries loaded by $(basename "$window"), none of Qt Network"

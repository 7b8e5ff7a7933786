#!/usr/bin/env bash
# Installs the Debian packages Periodix needs, when any is missing. `install-deps.sh run`: what
# building and running the program need (scripts/run.sh). Without an argument: those, and what
# the tests, the benchmarks and the Debian package need besides (scripts/build.sh, test.sh).
set -euo pipefail

# Building and running: the compiler and CMake; Qt 6 and pkg-config with libical (holiday
# import and export in iCalendar); qt6-tools-dev and qt6-l10n-tools: CMake's Qt Linguist commands
# and the lupdate and lrelease they run, which make the windows' translations; dpkg-dev: Debian's
# hardening flags (dpkg-buildflags), which the release build takes; qt6-translations-l10n: Qt's
# own dialogs and buttons in the windows' language; fonts-liberation2: the font the windows are
# laid out for; xdg-utils: xdg-open, through which the About window's buttons open an address in
# the desktop's own program for it.
run_packages=(cmake make g++ pkg-config dpkg-dev qt6-base-dev qt6-base-dev-tools qt6-tools-dev
              qt6-l10n-tools libical-dev qt6-translations-l10n fonts-liberation2 xdg-utils)

# Testing: clang-format, the formatting check; libbenchmark-dev and time: the benchmarks and the
# batch benchmark's peak memory; python3-numpy: the calendar test against numpy's business days;
# file: the Debian package (cpack works out its dependencies with it and dpkg-dev);
# desktop-file-utils and appstream: the validators of the menu entry and the AppStream data;
# strace: the test that kills the program in the middle of its saves; lintian: the package's own
# test; man-db, bash-completion and zsh: the tests of the manual page and the shells' completion
# (and bash-completion's folder, which the completion is installed into); fonts-noto-cjk: the
# Japanese windows' font, which the looks tests measure; python3-distributed and parallel: the
# batches on a Dask cluster and with GNU parallel, as the README's recipes run them; dbus-daemon:
# the session bus of their own that the suites of the second start run under (dbus-run-session).
test_packages=(clang-format libbenchmark-dev time python3 python3-numpy file desktop-file-utils
               appstream strace lintian man-db bash-completion zsh fonts-noto-cjk
               python3-distributed parallel dbus-daemon)

packages=("${run_packages[@]}")
[[ ${1:-} == run ]] || packages+=("${test_packages[@]}")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
((${#missing[@]})) || exit 0

sudo=()
((EUID == 0)) || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages Periodix needs to build, test and benchmark, when any is missing.
set -euo pipefail

# dpkg-dev and file: the Debian package (cpack works out its dependencies with them);
# desktop-file-utils and appstream: the validators of the menu entry and the AppStream data;
# pkg-config and libical-dev: holiday import and export in iCalendar; strace: the test that
# kills the program in the middle of its saves; lintian: the package's own test; man-db,
# bash-completion and zsh: the tests of the manual page and the shells' completion (and
# bash-completion's folder, which the completion is installed into); qt6-tools-dev and
# qt6-l10n-tools: CMake's Qt Linguist commands and the lupdate and lrelease they run, which
# make the windows' translations; qt6-translations-l10n: Qt's own dialogs and buttons in those
# languages; fonts-noto-cjk: the Japanese windows' font, which the looks tests measure; time:
# the batch benchmark's peak memory; python3-distributed and parallel: the batches on a Dask
# cluster and with GNU parallel, as the README's recipes run them.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libical-dev libbenchmark-dev
          clang-format python3 python3-numpy fonts-liberation2 dpkg-dev file desktop-file-utils
          appstream strace lintian man-db bash-completion zsh qt6-tools-dev qt6-l10n-tools
          qt6-translations-l10n fonts-noto-cjk time python3-distributed parallel)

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

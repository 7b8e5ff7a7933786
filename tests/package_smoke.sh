#!/usr/bin/env bash
# Checks what the Debian package (made by package_build.sh) declares and holds, unpacks it into
# a scratch root and starts the unpacked program as its menu entry does: offscreen, in a home
# folder of its own, up to its main window and back out.
# Usage: package_smoke.sh PACKAGE_FOLDER APP_ID
set -euo pipefail
packages=$1
id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

debs=("$packages"/periodix_*.deb)
[[ -f ${debs[0]} ]] || fail "no package in $packages (package_build makes it)"
deb=${debs[0]}

[[ $(dpkg-deb -f "$deb" Package) == periodix ]] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $library ("* ]] || fail "Depends lacks $library: $depends"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/periodix usr/libexec/periodix/periodix-cli usr/libexec/periodix/periodix-window \
    usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128}/apps/$id.png \
    usr/share/periodix/memo{1,2}{,_de,_ja}.txt usr/share/doc/periodix/copyright \
    usr/share/doc/periodix/changelog.gz usr/share/man/man1/periodix.1.gz \
    usr/share/bash-completion/completions/periodix usr/share/zsh/vendor-completions/_periodix \
    usr/share/lintian/overrides/periodix usr/share/periodix/translations/periodix_{de,ja}.qm; do
    [[ -f $root/$file ]] || fail "package lacks /$file"
done
for program in usr/bin/periodix usr/libexec/periodix/periodix-{cli,window}; do
    ! readelf -d "$root/$program" | grep -Eq 'RPATH|RUNPATH' || fail "/$program carries a run path"
done
# The launcher loads the C library alone, and the command words start without the window
# system's libraries, which take most of a start.
[[ $(readelf -d "$root/usr/bin/periodix" | grep -c NEEDED) == 1 ]] ||
    fail "/usr/bin/periodix loads more than the C library"
! readelf -d "$root/usr/libexec/periodix/periodix-cli" |
    grep -Eq 'NEEDED.*(Qt6Gui|Qt6Widgets|libX11|libGL)' ||
    fail "/usr/libexec/periodix/periodix-cli loads window libraries"
man --warnings -l "$root/usr/share/man/man1/periodix.1.gz" 2>&1 >/dev/null | grep . &&
    fail "the installed manual page does not read cleanly"
appstreamcli validate-tree --no-net "$root" >"$scratch/validate.log" 2>&1 ||
    { cat "$scratch/validate.log"; fail "installed AppStream data"; }

# The menu entry's command, with the unpacked program in place of the installed one.
read -ra command < <(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
[[ ${command[0]} == periodix ]] || fail "menu entry runs ${command[0]}"
command[0]=$root/usr/bin/periodix

home=$scratch/home
mkdir -p "$home" "$scratch/run"
chmod 700 "$scratch/run"
(cd "$home" && env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$scratch/run" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen timeout 20 "${command[@]}" --quit-after-start) \
    >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; fail "menu start ended with $?"; }

data=$home/.local/share/periodix
for file in holidays.dat memo1.txt memo2.txt; do
    [[ -f $data/$file ]] || fail "no $file in $data"
done
for text in memo1.txt memo2.txt; do
    cmp -s "$data/$text" "$root/usr/share/periodix/$text" || fail "$text differs from the shipped one"
done

# Started in Japanese, the unpacked program finds its translations where the package put them:
# the message about a damaged holiday list, on standard error offscreen, is in Japanese.
: >"$data/holidays.dat"
(cd "$home" && env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$scratch/run" LANG=ja_JP.UTF-8 \
    QT_QPA_PLATFORM=offscreen timeout 20 "${command[@]}" --quit-after-start) \
    >"$scratch/ja.log" 2>&1 || { cat "$scratch/ja.log"; fail "Japanese start ended with $?"; }
grep -q '祝日ファイル「.*」が破損しています' "$scratch/ja.log" ||
    { cat "$scratch/ja.log"; fail "the Japanese start did not speak Japanese"; }
# The instruction copied in English at the first start, still as shipped, follows the language.
cmp -s "$data/memo1.txt" "$root/usr/share/periodix/memo1_ja.txt" ||
    fail "the Japanese start did not give the Japanese instruction"
[[ ", $(dpkg-deb -f "$deb" Recommends)," == *", qt6-translations-l10n,"* ]] ||
    fail "Recommends lacks qt6-translations-l10n"
stray=$(find "$home" -mindepth 1 -maxdepth 1 ! -name .local ! -name .cache ! -name .config)
[[ -z $stray ]] || fail "written into the home folder: $stray"
echo "Package $(basename "$deb") installs and starts; Depends: $depends"

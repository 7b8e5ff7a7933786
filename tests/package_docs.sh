#!/usr/bin/env bash
# The manual page and the shells' completion, checked against what the built program prints:
# every command word and every option its help names must be in them, the manual page must read
# without a warning from man, and completion must offer what each place of a command line takes.
# Usage: package_docs.sh manual|completion PROGRAM PACKAGE_BUILD_FOLDER
set -euo pipefail
mode=$1
tests=$(dirname "$(realpath "$0")")
program=$(realpath "$2")
files=$(realpath "$3")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The options a help text lists, one a line: "-q", "--quiet", "--weekdays".
options_of() {
    sed -nE 's/^  (-[a-z], )?(--[a-z-]+).*/\1\2/p' | sed 's/, /\n/'
}
# The command words of "periodix help", and the words of "periodix holidays --help" and of
# "periodix calendars --help".
mapfile -t words < <("$program" help | sed -nE 's/^  ([a-z]+) .*/\1/p' | uniq)
mapfile -t holiday_words < <("$program" holidays --help | sed -nE 's/^  ([a-z]+) .*/\1/p')
mapfile -t calendar_words < <("$program" calendars --help | sed -nE 's/^  ([a-z]+) .*/\1/p')
[[ ${words[*]} == "count shift holidays calendars help" ]] || fail "command words: ${words[*]}"
((${#holiday_words[@]} == 5)) || fail "words of holidays: ${holiday_words[*]}"
[[ ${calendar_words[*]} == "add list remove" ]] || fail "words of calendars: ${calendar_words[*]}"
commands=(count shift)
for word in "${holiday_words[@]}"; do
    commands+=("holidays $word")
done
for word in "${calendar_words[@]}"; do
    commands+=("calendars $word")
done

case $mode in
manual)
    page=$files/periodix.1
    shown=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>"$files/man.err")
    [[ ! -s $files/man.err ]] || { cat "$files/man.err"; fail "man warns"; }
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "EXIT STATUS" ENVIRONMENT FILES \
        EXAMPLES; do
        grep -q "^$section\$" <<<"$shown" || fail "no section $section"
    done
    while read -r option; do
        grep -qe "$option" <<<"$shown" || fail "the manual lacks $option of periodix --help"
    done < <("$program" --help | options_of)
    for command in "${commands[@]}"; do
        # The command's own part of the page: from its heading to the next one.
        part=$(sed -n "/^   $command /,/^   [a-z]/p" <<<"$shown")
        [[ -n $part ]] || fail "no heading for $command"
        while read -r option; do
            grep -qe "$option" <<<"$part" || fail "the manual lacks $option of $command"
        done < <($program $command --help | options_of)
        # Each example, whatever the line breaks.
        flat=$(tr -s ' \n' ' ' <<<"${shown//\\$'\n'/ }")
        while read -r example; do
            [[ $flat == *"$example"* ]] || fail "the manual lacks the example: $example"
        done < <($program $command --help | sed -n '/^Examples:/,$p' | tail -n +2 |
            sed -z 's/ \\\n */ /g' | sed 's/^  //')
        grep -q "^       periodix $command " <<<"$shown" || fail "no synopsis of $command"
    done
    echo "Manual page: ${#commands[@]} commands and their options, no warning from man"
    ;;

completion)
    # shellcheck disable=SC1091
    source /usr/share/bash-completion/bash_completion
    # shellcheck disable=SC1091
    source "$files/periodix.bash"
    # What bash offers at the end of LINE, sorted, on one line.
    offered() {
        local line=$1
        COMP_LINE=$line
        COMP_POINT=${#line}
        read -ra COMP_WORDS <<<"$line"
        [[ $line != *" " ]] || COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMPREPLY=()
        _periodix periodix "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
    }
    expect() {
        local got
        got=$(offered "$1")
        [[ $got == "$2" ]] || fail "bash completes \"$1\" with \"$got\", not \"$2\""
    }
    offers_all() {
        local got option
        got=" $(offered "$1") "
        shift
        for option in "$@"; do
            [[ $got == *" $option "* ]] || fail "bash does not offer $option for \"$line\""
        done
    }
    expect "periodix " "$(printf '%s\n' "${words[@]}" | sort | xargs)"
    expect "periodix ho" "holidays"
    expect "periodix holidays " "$(printf '%s\n' "${holiday_words[@]}" | sort | xargs)"
    expect "periodix help " "calendars count holidays shift"
    expect "periodix help calendars " "add list remove"
    expect "periodix calendars " "add list remove"
    line="periodix -"
    mapfile -t options < <("$program" --help | options_of)
    offers_all "periodix -" "${options[@]}"
    for command in "${commands[@]}"; do
        mapfile -t options < <($program $command --help | options_of)
        line="periodix $command -"
        offers_all "$line" "${options[@]}"
    done

    # The program on the PATH, as the dates of a holiday list come from it; the list apart from
    # the files offered.
    aside=$(mktemp -d)
    cd "$(mktemp -d)"
    trap 'rm -rf "$PWD" "$aside"' EXIT
    mkdir "$aside/bin"
    ln -s "$program" "$aside/bin/periodix"
    export PATH=$aside/bin:$PATH
    list=$aside/list.dat
    periodix holidays add --holidays "$list" 2026-12-25 Christmas -q
    periodix holidays add --holidays "$list" 2027-01-01 "New Year" -q
    touch spring.ics summer.csv notes.txt
    mkdir calendars
    expect "periodix holidays import " "calendars spring.ics summer.csv"
    expect "periodix holidays import --holidays other.dat " "calendars spring.ics summer.csv"
    expect "periodix holidays import spring.ics --year 2026 " ""
    expect "periodix calendars add " "calendars spring.ics summer.csv"
    expect "periodix holidays export " "calendars notes.txt spring.ics summer.csv"
    expect "periodix count --holidays " "calendars notes.txt spring.ics summer.csv"
    expect "periodix holidays export out.csv --format " "csv ics"
    expect "periodix shift --weekdays " "1111100 Mon-Fri Sat,Sun"
    expect "periodix count 2026-01-01 " "today"
    expect "periodix count to" "today"
    expect "periodix shift " "today"
    expect "periodix holidays add " "today"
    expect "periodix count --calendar " "calendars spring.ics summer.csv"
    expect "periodix shift today 1 --calendar=" "calendars spring.ics summer.csv"
    expect "periodix holidays remove --holidays $list " "2026-12-25 2027-01-01 today"
    expect "periodix holidays remove --holidays $list 2026" "2026-12-25"

    # zsh: the file reads, names every word and option, and completes in a real zsh.
    zsh -n "$files/_periodix" || fail "_periodix does not read"
    for name in "${words[@]}" "${holiday_words[@]}" "${calendar_words[@]}"; do
        grep -q "'$name:" "$files/_periodix" || fail "_periodix lacks the word $name"
    done
    for command in "" "${commands[@]}"; do
        while read -r option; do
            grep -qe "$option" "$files/_periodix" || fail "_periodix lacks $option of '$command'"
        done < <(if [[ $command ]]; then $program $command --help; else $program --help; fi |
            options_of)
    done
    # Every line tried in one zsh, which takes a while to start: the lines and what each should
    # offer, then what zsh offered for each, one list a line.
    zsh_lines=() zsh_wanted=()
    expect_zsh() {
        zsh_lines+=("$1")
        zsh_wanted+=("$2")
    }
    expect_zsh "periodix " "$(printf '%s\n' "${words[@]}" | sort | xargs)"
    expect_zsh "periodix holidays " "$(printf '%s\n' "${holiday_words[@]}" | sort | xargs)"
    expect_zsh "periodix help holidays " "$(printf '%s\n' "${holiday_words[@]}" | sort | xargs)"
    expect_zsh "periodix holidays import " "calendars/ spring.ics summer.csv"
    expect_zsh "periodix calendars " "add list remove"
    expect_zsh "periodix help calendars " "add list remove"
    expect_zsh "periodix calendars add " "calendars/ spring.ics summer.csv"
    expect_zsh "periodix count --calendar " "calendars/ spring.ics summer.csv"
    expect_zsh "periodix holidays remove --holidays $list " "2026-12-25 2027-01-01 today"
    expect_zsh "periodix holidays export out.csv --format " "csv ics"
    for command in "${commands[@]}"; do
        expect_zsh "periodix $command --" "$($program $command --help | options_of |
            grep -e '^--' | sort | xargs)"
    done
    zsh_got=()
    entries=()
    while read -r entry; do
        if [[ $entry == -- ]]; then
            zsh_got+=("$(printf '%s\n' "${entries[@]}" | sort | xargs)")
            entries=()
        else
            entries+=("$entry")
        fi
    done < <(zsh "$tests/zsh_complete.zsh" "$files" "$PWD" "${zsh_lines[@]}")
    ((${#zsh_got[@]} == ${#zsh_lines[@]})) ||
        fail "zsh gave ${#zsh_got[@]} lists for ${#zsh_lines[@]} lines"
    for i in "${!zsh_lines[@]}"; do
        [[ ${zsh_got[i]} == "${zsh_wanted[i]}" ]] ||
            fail "zsh completes \"${zsh_lines[i]}\" with \"${zsh_got[i]}\", not \"${zsh_wanted[i]}\""
    done
    echo "Completion: every word and option, files by their kind"
    ;;
*)
    fail "mode $mode"
    ;;
esac

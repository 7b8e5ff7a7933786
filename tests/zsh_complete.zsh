# Types each LINE and a Tab into one interactive zsh whose completion functions include those of
# FOLDER, in the folder WORK, and prints for each the list zsh shows, one entry a line, and then
# a line "--" of its own.
# Usage: zsh zsh_complete.zsh FOLDER WORK LINE...
zmodload zsh/zpty || exit 2
setopt extended_glob
folder=$1 work=$2
shift 2

zpty shell zsh -f -i
# The prompt is split in the command so that only zsh's drawing of it matches "ready> ".
zpty -w shell "PS1='rea''dy> '; fpath=(${(q)folder} \$fpath); autoload -Uz compinit; \
compinit -u -D; cd ${(q)work}; LISTMAX=1000"

# Reads from the shell until `pattern` has come `times` times, a minute at most (a machine busy
# with other work may take its time).
typeset out=
wait_for() {
    local pattern=$1 times=${2:-1} chunk rest
    integer tries=0
    out=
    while rest=${out//"$pattern"}; (( ($#out - $#rest) / $#pattern < times && tries++ < 6000 )); do
        if zpty -r -t shell chunk; then
            out+=$chunk
        else
            sleep 0.01
        fi
    done
}
# Typed before the line editor has the terminal, the line would be echoed by the terminal as
# well as drawn by zsh: the prompt says the editor is reading.
wait_for 'ready> '
for line in "$@"; do
    zpty -w -n shell "$line"$'\t'
    # zsh shows the list below the line and then draws the line again.
    wait_for "${line% }" 2
    listed=${out//$'\r'/}
    listed=${listed//$'\e'\[[0-9;?]#[A-Za-z]/}
    # The entries: the words of the listing between the line and the line drawn again, their
    # descriptions dropped.
    listed=${listed#*${line% }}
    print -r -- "${listed%%${line% }*}" | tr -d '\000-\010\013-\037' | sed 's/ -- .*//' |
        tr -s ' ' '\n' | grep -v '^$'
    print -r -- --
    # Control-C drops the line; the next prompt says the editor reads again.
    zpty -w -n shell $'\C-c'
    wait_for 'ready> '
done
zpty -d shell

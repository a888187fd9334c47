#!/bin/sh
# Open File, Save As, Save - No Prompt and the default path and extension
# dialogs of the real program in a real X server, driven by real key strokes
# in a UTF-8 locale: Alt+F typed fast thrice opens one file dialog; Alt+F
# converts the file typed into the file dialog, and
# with the load path set and enabled a bare name of that folder; a marked
# line and Alt+S save under the name made from it, and saving onto it again
# asks once; Ctrl+S saves without a dialog and asks on the second press; a
# save folder with accented letters takes the next Ctrl+S; Save Settings and
# a restart keep the save and load folders and the extension; a source in
# the accented folder shows in the title.
#   files.sh TAGRINSE
set -u
binary=$1
. "$(dirname "$0")/x_session.sh"
start_x_session
export LC_ALL=C.UTF-8

version=" Tagrinse version 1.15 - HTML Code Scourex"
accented="$work/sp$(printf '\303\244')ter"

# Keys to whatever has the focus (press sends them to the main window).
keys() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}
# Waits for the visible window named exactly $1 and types $2 into it (over
# what its field holds when $3 is "replace"), then Enter.
answer_dialog() {
    dialog=$(find_window --name "^$1\$")
    [ -n "$dialog" ] || fail "no window '$1'"
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
    wait_until [ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ] ||
        fail "'$1' did not take the focus"
    [ "${3:-}" = replace ] && keys ctrl+a
    [ -n "$2" ] && xdotool type "$2"
    keys Return
}
# How many visible windows are named exactly $1.
count_windows() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}
# Options, Filename Settings, the item that many steps below the first.
filename_item() {
    press alt+o f
    i=0
    while [ "$i" -lt "$1" ]; do keys Down; i=$((i + 1)); done
    keys Return
}
output_text() { printf '%s\r\n\r\n\032' "$1"; }
# The menus stay locked while a conversion runs: its auto-save file tells
# when it is done.
converted() {
    wait_until [ -s auto.txt ] || fail "no conversion: $(xdotool getwindowname "$window")"
    rm auto.txt
    sleep 0.3
}

mkdir run web "$accented" || exit 1
output_text "Chapter 3: Results" >expected
printf '<p>first</p>' >run/first.html
printf '<p>Second page</p>' >run/page.html
printf '<p>Chapter 3: Results</p>' >web/PAGE.HTML
cd run || exit 1

start_background "$binary" first.html auto.txt >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --name "first.html")
[ -n "$window" ] || fail "no window; stderr: $(cat "$work/err")"
converted

# Alt+F typed three times fast opens one file dialog: the keys queued
# behind the first belong to the dialog, not to the window under it.
press --delay 0 alt+f alt+f alt+f
dialog=$(find_window --name "^Open\$")
[ -n "$dialog" ] || fail "no file dialog after Alt+F"
sleep 1
[ "$(count_windows Open)" -eq 1 ] || fail "$(count_windows Open) file dialogs"
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
keys Escape
wait_until [ "$(count_windows Open)" -eq 0 ] || fail "the file dialog stayed"

# Alt+F, a typed path and Enter convert that file.
press alt+f
answer_dialog Open "$work/run/page.html"
wait_until title_is "$work/run/page.html - $version" ||
    fail "title after Open: $(xdotool getwindowname "$window")"
converted

# The load path set and enabled: a bare name is taken from that folder.
filename_item 4
answer_dialog "Default Directory Dialog" "$work/web" replace
filename_item 5
keys Escape Escape Escape
press alt+f
answer_dialog Open "PAGE.HTML"
wait_until title_is "$work/web/PAGE.HTML - $version" ||
    fail "title after the load path: $(xdotool getwindowname "$window")"
converted

# A marked line and Alt+S: the name made from it, in the current folder.
press ctrl+Home shift+End alt+s
answer_dialog "Save As" ""
wait_until cmp -s Chapter_3__Results ../expected ||
    fail "saved by Save As: $(od -c Chapter_3__Results 2>&1)"
# Saving onto it again asks once: the save job's question.
printf 'old' >Chapter_3__Results
press alt+s
answer_dialog "Save As" ""
box=$(find_window --name "^$version\$")
[ -n "$box" ] || fail "no overwrite question"
sleep 0.5
[ "$(count_windows "$version")" -eq 1 ] || fail "more than one question"
[ "$(count_windows "Save As")" -eq 0 ] || fail "the file dialog asked too"
xdotool windowactivate --sync "$box" >/dev/null 2>&1
keys y
wait_until cmp -s Chapter_3__Results ../expected || fail "not replaced after Yes"
sleep 0.5
[ "$(count_windows "$version")" -eq 0 ] || fail "a second box after Yes"

# Ctrl+S without a mark: the source's name with .txt, no dialog; the second
# press asks, and No keeps the file.
press ctrl+Home ctrl+s
wait_until cmp -s ../web/PAGE.txt ../expected || fail "Ctrl+S: $(od -c ../web/PAGE.txt 2>&1)"
[ "$(count_windows "Save As")" -eq 0 ] || fail "Ctrl+S showed the file dialog"
printf 'kept' >../web/PAGE.txt
press ctrl+s
box=$(find_window --name "^$version\$")
[ -n "$box" ] || fail "no question on the second Ctrl+S"
xdotool windowactivate --sync "$box" >/dev/null 2>&1
keys n
[ "$(cat ../web/PAGE.txt)" = kept ] || fail "replaced after No"

# A save folder with accented letters, enabled, and the extension "out".
filename_item 2
answer_dialog "Default Directory Dialog" "$accented" replace
filename_item 3
keys Escape Escape Escape
filename_item 6
answer_dialog "Default File Extent Dialog" "out" replace
press ctrl+s
wait_until cmp -s "$accented/PAGE.out" ../expected ||
    fail "Ctrl+S into the save folder: $(ls -A "$accented")"

# Save Settings (the last item of Options), Exit, and a restart: the bare
# name comes from the load folder, Ctrl+S writes into the save folder with
# the extension.
press alt+o Up Return
wait_until [ -s TAGRNS.INI ] || fail "no settings file"
press alt+x
wait_for_end "$app" || fail "exit code $?"
rm "$accented/PAGE.out"
start_background "$binary" first.html auto.txt >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --name "first.html")
[ -n "$window" ] || fail "no window after the restart"
converted
press alt+f
answer_dialog Open "PAGE.HTML"
wait_until title_is "$work/web/PAGE.HTML - $version" ||
    fail "title after the restart: $(xdotool getwindowname "$window")"
converted
press ctrl+s
wait_until cmp -s "$accented/PAGE.out" ../expected ||
    fail "Ctrl+S after the restart: $(ls -A "$accented")"
# A source in the accented folder shows in the title as it is named.
cp ../web/PAGE.HTML "$accented/page.html"
press alt+f
answer_dialog Open "$accented/page.html"
wait_until title_is "$accented/page.html - $version" ||
    fail "accented title: $(xdotool getwindowname "$window")"
press alt+x
wait_for_end "$app" || fail "exit code $? at the end"
echo "ok"

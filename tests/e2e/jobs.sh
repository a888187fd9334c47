#!/bin/sh
# The real program's jobs in a real X server, driven by real key strokes: a
# missing file named on the command line leaves the window up with the status
# text; a page and an auto-save name convert at start-up (the auto-save file
# holds what the command-line driver makes of the page); "Use __TMP2__ File"
# keeps the work file through Alt+R, which converts again; Ctrl+R shows the
# raw page; Alt+X ends with code 0, removes the work file and leaves the text
# copied from the editor on the clipboard.
#   jobs.sh TAGRINSE TAGRINSE_CONVERT
set -u
binary=$1
convert=$2
. "$(dirname "$0")/x_session.sh"
start_x_session xclip
export LC_ALL=C.UTF-8

mkdir missing && cd missing || exit 1
start_background "$binary" missing.html >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --name "missing.html")
[ -n "$window" ] || fail "no window for a missing file; stderr: $(cat "$work/err")"
wait_until title_is "missing.html -  Unable to open file" ||
    fail "title is '$(xdotool getwindowname "$window")'"
press alt+F4
wait_for_end "$app" || fail "exit code $? after closing"
[ -z "$(ls -A)" ] || fail "files left for a missing source: $(ls -A)"
cd .. || exit 1

mkdir expected run || exit 1
printf '<html><head><title>T</title></head><body>\r\n<h1>Jobs</h1>\r\n' >run/page.html
printf '<p>One &amp; two</p>\r\n</body></html>\r\n' >>run/page.html
(cd expected && "$convert" ../run/page.html --autosave auto.txt) || fail "no expected text"
raw=$(tr -d '\r' <run/page.html)
cd run || exit 1

start_background "$binary" page.html auto.txt >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --name "page.html")
[ -n "$window" ] || fail "no window; stderr: $(cat "$work/err")"
wait_until cmp -s auto.txt ../expected/auto.txt || fail "start-up auto-save: $(od -c auto.txt)"
title_is "page.html -  Tagrinse version 1.15 - HTML Code Scourex" || fail "title after start-up"
[ -e __tmp2__ ] && fail "the work file stayed without Use __TMP2__ File"

# Options, External Editor Settings, its first item: Use __TMP2__ File.
press alt+o e Return
press Escape Escape Escape
rm auto.txt
press alt+r
wait_until cmp -s auto.txt ../expected/auto.txt || fail "no auto-save after Alt+R"
[ -e __tmp2__ ] || fail "the work file was removed with Use __TMP2__ File on"

press ctrl+r
copied() {
    press ctrl+slash ctrl+Insert
    [ "$(clipboard)" = "$raw" ]
}
wait_until copied || fail "raw page not shown: $(clipboard)"
title_is "page.html -  Tagrinse version 1.15 - HTML Code Scourex" || fail "title after Ctrl+R"

press alt+x
wait_for_end "$app" || fail "exit code $? after Alt+X"
[ "$(ls -A | tr '\n' ' ')" = "auto.txt page.html " ] || fail "files left: $(ls -A)"
sleep 0.5
[ "$(clipboard)" = "$raw" ] || fail "clipboard after exit: $(clipboard)"
echo "ok"

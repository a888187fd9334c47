#!/bin/sh
# The menu lock holds against keys pressed faster than the program handles
# them: two presses of a job's key without delay start one job, whatever the
# main thread was busy with when the second arrived. Ctrl+R twice shows the
# raw page once; Alt+R twice converts once, so no false " Unable to open
# file" and no exception box; Alt+X then ends the program with code 0.
#   one_job_at_a_time.sh TAGRINSE
set -u
binary=$1
. "$(dirname "$0")/x_session.sh"
start_x_session xclip
export LC_ALL=C.UTF-8

activate() { xdotool windowactivate --sync "$window" >/dev/null 2>&1; }
shown_text() {
    activate
    xdotool key --clearmodifiers ctrl+slash ctrl+Insert
    sleep 0.3
    clipboard
}

printf '<p>one</p>\r\n<p>two</p>\r\n<p>three</p>\r\n' >page.html
raw=$(tr -d '\r' <page.html)
start_background "$binary" page.html >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --name "page.html")
[ -n "$window" ] || fail "no window; stderr: $(cat "$work/err")"
version="page.html -  Tagrinse version 1.15 - HTML Code Scourex"
wait_until title_is "$version" || fail "title after start-up"
sleep 0.5
converted=$(shown_text)

round=1
while [ "$round" -le 3 ]; do
    activate
    xdotool key --delay 0 ctrl+r ctrl+r
    sleep 1
    text=$(shown_text)
    [ "$text" = "$raw" ] || fail "round $round: Ctrl+R twice showed: $text"

    activate
    xdotool key --delay 0 alt+r alt+r
    sleep 1
    title_is "$version" || fail "round $round: Alt+R twice: $(xdotool getwindowname "$window")"
    box=$(xdotool search --onlyvisible --name "An exception occurred" 2>/dev/null | head -n 1)
    [ -z "$box" ] || fail "round $round: Alt+R twice showed the exception box"
    text=$(shown_text)
    [ "$text" = "$converted" ] || fail "round $round: Alt+R twice showed: $text"
    round=$((round + 1))
done

activate
xdotool key --clearmodifiers alt+x
wait_for_end "$app" || fail "exit code $? after Alt+X"
echo "ok"

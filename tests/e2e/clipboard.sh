#!/bin/sh
# Text this process put on the clipboard stays there after the process ends:
# through the application's exit, and after its frame was closed; the keeper
# that holds it gives way when another program takes the clipboard.
#   clipboard.sh LAYER_PROBE
set -u
probe=$1
. "$(dirname "$0")/x_session.sh"
start_x_session xclip pgrep

# Types text into a new probe, copies it with the copy key, ends the probe
# with the way-out key (none: the copy key ends it) and answers its exit code.
copy_and_end() {
    text=$1 copy_key=$2 way_out=$3
    start_background "$probe" 100 100 500 320 >"$work/out" 2>"$work/err"
    app=$last_pid
    window=$(find_window --class layer_probe)
    [ -n "$window" ] || fail "no window; stderr: $(cat "$work/err")"
    xdotool windowactivate --sync "$window" type --delay 20 "$text"
    xdotool windowactivate --sync "$window" key --clearmodifiers "$copy_key"
    if [ -n "$way_out" ]; then
        sleep 0.5
        xdotool windowactivate --sync "$window" key --clearmodifiers "$way_out"
    fi
    wait_for_end "$app"
}

copy_and_end "handed over" alt+w "" || fail "exit code $? after the application's exit"
sleep 0.5
[ "$(clipboard)" = "handed over" ] || fail "clipboard after exit: $(clipboard)"

copy_and_end "kept after close" ctrl+p alt+F4 || fail "exit code $? after closing"
sleep 0.5
[ "$(clipboard)" = "kept after close" ] || fail "clipboard after close: $(clipboard)"

# Keepers of this display only: other test runs may hold clipboards of their own.
keepers_here() {
    for pid in $(pgrep -f tagrinse-clipboard-keeper); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$pid"
    done
}
printf 'someone else' | xclip -selection clipboard
for _ in $(seq 30); do [ -z "$(keepers_here)" ] && break; sleep 0.1; done
[ -n "$(keepers_here)" ] && fail "a keeper is still running"
echo "ok"

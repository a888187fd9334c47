#!/bin/sh
# Geometry stored on another desktop, in a real X server with a window
# manager: a huge size, a place far off the screen and a size below nothing
# give a frame on the screen, no larger than it and no smaller than the
# frame can be, that still answers its keys at once (Alt+X).
#   stored_geometry.sh LAYER_PROBE
set -u
probe=$1
. "$(dirname "$0")/x_session.sh"
start_x_session

# Places the probe's frame at $1 $2 with size $3 $4 and checks it.
check_geometry() {
    start_background "$probe" "$@" >"$work/out" 2>"$work/err"
    app=$last_pid
    window=$(find_window --class layer_probe)
    [ -n "$window" ] || fail "$*: no window; stderr: $(cat "$work/err")"
    for _ in $(seq 60); do grep -q '^position' "$work/out" && break; sleep 0.1; done
    set -- $(grep '^frame' "$work/out")
    [ $# -eq 7 ] || fail "frame not reported"
    x=$2 y=$3 width=$4 height=$5
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1024 ] && [ $((y + height)) -le 768 ] ||
        fail "frame off the screen: $x $y $width $height"
    [ "$width" -ge 50 ] && [ "$height" -ge 50 ] || fail "frame too small: $width $height"
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+x
    for _ in $(seq 20); do grep -q '^command 1030' "$work/out" && break; sleep 0.1; done
    grep -q '^command 1030' "$work/out" || fail "Alt+X not answered"
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    wait_for_end "$app" || fail "exit code $?"
    echo "ok: $x $y $width $height"
}

check_geometry 100 100 2147483647 2147483647
check_geometry 5000 -3000 500 320
check_geometry 100 100 -50 0

# Sourced by the tests that need a real X server: start_x_session starts
# Xvfb on a display of its own (1024x768) with openbox as window manager in
# a fresh working directory $work, and makes DISPLAY name it; everything
# started is ended and $work removed when the script exits. Without Xvfb the
# test is skipped (exit code 77). Tools named as arguments must be present.

x_pids=
work=$(mktemp -d)
end_x_session() {
    for pid in $x_pids; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap end_x_session EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/out" ] && { echo "--- standard output:"; cat "$work/out"; }
    exit 1
}

# Starts a program in the background and keeps its pid for the clean-up.
start_background() {
    "$@" &
    x_pids="$! $x_pids"
    last_pid=$!
}

start_x_session() {
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "skipped: Xvfb is not installed"
        exit 77
    fi
    for tool in openbox xdotool "$@"; do
        command -v "$tool" >/dev/null 2>&1 || fail "missing tool: $tool"
    done
    start_background Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log"
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
    unset QT_QPA_PLATFORM
    start_background openbox >"$work/openbox.log" 2>&1
    sleep 1
    cd "$work" || exit 1
}

# The first visible window whose name or class matches, waiting up to 10 s.
find_window() {
    timeout 10 xdotool search --sync --onlyvisible "$@" 2>/dev/null | head -n 1
}

# Waits up to 10 s for process pid to end and answers its exit code.
wait_for_end() {
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && fail "process $1 did not end"
    wait "$1"
}

# Waits up to 10 s for a command to succeed.
wait_until() {
    for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
    return 1
}

# Keys to the window $window, once it is active.
press() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

# Answers the message box whose title holds $1 with Return.
answer_box() {
    box=$(find_window --name "$1")
    [ -n "$box" ] || fail "no box '$1'"
    xdotool windowactivate --sync "$box" key Return
}

# The clipboard's text, and whether the title of $window is $1.
clipboard() { timeout 5 xclip -o -selection clipboard 2>&1; }
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }

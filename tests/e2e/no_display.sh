#!/bin/sh
# Without a display the program says so in one line on standard error and
# ends without a crash dump.
#   no_display.sh TAGRINSE
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ulimit -c unlimited 2>/dev/null
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" page.html >"$work/out" 2>"$work/err"
status=$?
fail() { echo "FAIL: $*"; exit 1; }
[ "$status" -eq 1 ] || fail "exit code $status"
[ "$(cat "$work/err")" = "tagrinse: cannot open the display (DISPLAY is not set)" ] ||
    fail "stderr: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "stdout: $(cat "$work/out")"
[ -z "$(ls "$work" | grep -v -e '^out$' -e '^err$')" ] || fail "left: $(ls "$work")"
echo "ok"

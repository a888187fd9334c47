#!/bin/sh
# A key press in an editor that holds one line of 5 MB (a raw-loaded
# minified page) is painted quickly: real key strokes in a real X server,
# timed inside the probe from the key's arrival to the end of the paint
# after it. Fails when the median of nine exceeds LIMIT_MS.
#   long_line_keys.sh LONG_LINE_PROBE LIMIT_MS
set -u
probe=$1
limit_ms=$2
. "$(dirname "$0")/x_session.sh"
start_x_session python3

python3 -c '
import sys
piece = b"<div class=\"c\"><a href=\"/x\">Some words of a minified page</a> and more.</div>"
sys.stdout.buffer.write((piece * (5000000 // len(piece) + 1))[:5000000] + b".")
' >line.html

start_background "$probe" line.html >"$work/out" 2>"$work/err"
app=$last_pid
for _ in $(seq 300); do grep -q '^loaded' "$work/out" && break; sleep 0.1; done
grep -q '^loaded' "$work/out" || fail "the text did not load: $(cat "$work/err")"
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window"
xdotool windowactivate --sync "$window"
sleep 0.5
for _ in 1 2 3 4 5 6 7 8 9; do
    xdotool key x
    sleep 0.3
done
for _ in $(seq 50); do [ "$(grep -c '^painted' "$work/out")" -ge 9 ] && break; sleep 0.1; done
times=$(sed -n 's/^painted //p' "$work/out")
[ "$(echo "$times" | wc -l)" -ge 9 ] || fail "only $(echo "$times" | grep -c .) of 9 keys painted"
median=$(printf '%s\n' $times | sort -n | sed -n 5p)
echo "key press to paint with a 5 MB line: median $median ms of:" $times
awk -v m="$median" -v l="$limit_ms" 'BEGIN { exit !(m <= l) }' || fail "slower than $limit_ms ms"

#!/bin/sh
# How long the real program takes from its start, with a 10 MiB real HTML
# page on the command line, to the converted text in its editor, in a real X
# server. The page is the documentation's HTML files concatenated in path
# order up to 10 MiB. The editor has the text when the auto-save file appears
# (the conversion writes it right after loading the editor), so the figure
# includes the start of that export. Prints the median of three runs in
# milliseconds and fails when it exceeds LIMIT_MS.
#   startup_timing.sh TAGRINSE LIMIT_MS
set -u
binary=$1
limit_ms=$2
. "$(dirname "$0")/x_session.sh"
start_x_session
export LC_ALL=C.UTF-8

docs=/root/.rustup/toolchains/stable-x86_64-unknown-linux-gnu/share/doc/rust/html
[ -d "$docs" ] || docs=/usr/share/doc
find "$docs" -name '*.html' -print0 2>/dev/null | LC_ALL=C sort -z |
    xargs -0 cat 2>/dev/null | head -c 10485760 >page.html
size=$(wc -c <page.html)
if [ "$size" -ne 10485760 ]; then
    echo "skipped: only $size bytes of HTML under $docs"
    exit 77
fi

now_ms() { echo $(($(date +%s%N) / 1000000)); }

times=
for run in 1 2 3; do
    rm -f auto.txt
    start=$(now_ms)
    start_background "$binary" page.html auto.txt >"$work/out" 2>"$work/err"
    app=$last_pid
    while [ ! -e auto.txt ]; do
        kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$work/err")"
        [ $(($(now_ms) - start)) -gt 20000 ] && fail "no text after 20 s"
        sleep 0.002
    done
    times="$times $(($(now_ms) - start))"
    # The auto-save file complete, then the window closed.
    window=$(find_window --name "page.html")
    sleep 1
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    wait_for_end "$app" || fail "exit code $?"
done
median=$(printf '%s\n' $times | sort -n | sed -n 2p)
text=$(wc -c <auto.txt)
echo "start-up to converted text: $median ms (median of$times ms), page $size bytes, text $text bytes"
[ "$median" -le "$limit_ms" ] || fail "slower than $limit_ms ms"

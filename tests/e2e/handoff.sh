#!/bin/sh
# Exit to Word Processor (Alt+W) with the real program and a real tgr_cmd.cmd
# in the working directory, which records what it finds: its standard
# streams, a variable set before the program started, the work file and the
# clipboard. Each case checks that record, the exit code and that no window
# is left: the four settings of Use Clipboard and Use __TMP2__ File, edited
# text after a conversion, an empty editor, a work file another copy holds,
# no script at all, the abort check after a failed conversion (as the user
# nobody when run as root, see clipboard_kept.sh), and Alt+W while a large
# page still converts.
#   handoff.sh TAGRINSE TAGRINSE_CONVERT
set -u
binary=$1
convert=$2
. "$(dirname "$0")/x_session.sh"
start_x_session xclip
export LC_ALL=C.UTF-8
runner=
[ "$(id -u)" -eq 0 ] && runner="setpriv --reuid=65534 --regid=65534 --clear-groups"

# Some other program's text on the clipboard, which xclip keeps.
hold_clipboard() { printf '%s' "$1" | xclip -i -selection clipboard; }
# Options, External Editor Settings: Use __TMP2__ File, Use Clipboard.
use_work_file() { press alt+o e Return Escape Escape Escape; }
use_clipboard() { press alt+o e Down Return Escape Escape Escape; }
no_window_left() {
    [ -z "$(xdotool search --onlyvisible --name "Tagrinse version" 2>/dev/null)" ]
}

write_script() {
    cat >tgr_cmd.cmd <<'SCRIPT'
# Records what the hand-off left for the word processor.
streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2 | tr '\n' ' ')
{
    echo "mark: $HANDOFF_MARK"
    echo "streams: $streams"
    if [ -e __tmp2__ ]; then
        echo "work file:"
        tr -d '\r' <__tmp2__
    else
        echo "no work file"
    fi
    echo "clipboard:"
    timeout 5 xclip -o -selection clipboard 2>&1
} >record.part
mv record.part record
SCRIPT
}

# What the record must say: mark, work file ("-" for none), clipboard.
expected_record() {
    echo "mark: $1"
    echo "streams: /dev/null /dev/null /dev/null "
    if [ "$2" = - ]; then echo "no work file"; else echo "work file:"; printf '%s' "$2"; fi
    echo "clipboard:"
    printf '%s' "$3"
}

# The page and what the conversion makes of it, once.
printf '<html><body>\r\n<h1>Hand off</h1>\r\n<p>One &amp; two</p>\r\n</body></html>\r\n' \
    >"$work/page.html"
mkdir "$work/expected" && (cd "$work/expected" && "$convert" ../page.html --savetemp) ||
    fail "no expected work file"
converted=$(tr -d '\r' <"$work/expected/__tmp2__"; echo x)
converted=${converted%x}

# Starts the program in a fresh folder $1 on the arguments after it, with
# HANDOFF_MARK=$1, and waits for its window and the start-up conversion.
start_case() {
    name=$1
    shift
    mkdir "$work/$name" && chmod 777 "$work/$name" && cd "$work/$name" || exit 1
    write_script
    [ $# -gt 0 ] && cp "$work/page.html" .
    export HANDOFF_MARK="$name"
    start_background "$binary" "$@" >"$work/out" 2>"$work/err"
    app=$last_pid
    window=$(find_window --name "Tagrinse version")
    [ -n "$window" ] || fail "$name: no window; stderr: $(cat "$work/err")"
    if [ $# -gt 1 ]; then wait_until [ -e "$2" ] || fail "$name: no start-up conversion"; fi
}

# Alt+W, then the exit code, the window and the record.
hand_off() {
    press alt+w
    wait_for_end "$app" || fail "$name: exit code $?"
    no_window_left || fail "$name: a window is left"
    wait_until [ -e record ] || fail "$name: the script did not run"
    got=$(cat record)
    want=$(expected_record "$@")
    [ "$got" = "$want" ] || fail "$name: record
$got
--- expected:
$want"
}

# The four settings; the work file is kept only when it was on during the
# conversion, so Alt+R converts again after it is switched on.
for clip in 0 1; do
    for temp in 0 1; do
        hold_clipboard "held before"
        start_case "clip$clip-temp$temp" page.html auto.txt
        if [ $temp = 1 ]; then
            use_work_file
            rm auto.txt
            press alt+r
            wait_until [ -e auto.txt ] || fail "$name: no conversion after Alt+R"
        fi
        [ $clip = 1 ] && use_clipboard
        want_file=-
        [ $temp = 1 ] && want_file=$converted
        want_clip="held before"
        [ $clip = 1 ] && want_clip=$converted
        hand_off "$name" "$want_file" "$want_clip"
    done
done

# Edits reach the clipboard, not the work file.
hold_clipboard "held before"
start_case edited page.html auto.txt
use_work_file
rm auto.txt
press alt+r
wait_until [ -e auto.txt ] || fail "$name: no conversion after Alt+R"
use_clipboard
press ctrl+Home
xdotool type --delay 0 "Edited "
sleep 0.3
hand_off edited "$converted" "Edited $converted"

# An empty editor copies nothing: the clipboard keeps what it held.
hold_clipboard "held before"
start_case empty
use_clipboard
hand_off empty - "held before"

# A work file that another copy's conversion holds stays.
hold_clipboard "held before"
start_case held
printf 'another copy\r\n' >__tmp2__
start_background flock __tmp2__ sleep 30
holder=$last_pid
sleep 0.3
hand_off held "another copy
" "held before"
kill "$holder"

# No script: the program ends all the same, and leaves no window.
start_case missing page.html auto.txt
rm tgr_cmd.cmd
press alt+w
wait_for_end "$app" || fail "missing: exit code $?"
no_window_left || fail "missing: a window is left"
sleep 0.5
[ "$(ls -A | tr '\n' ' ')" = "auto.txt page.html " ] || fail "missing: files left: $(ls -A)"

# The abort check comes first: the box, the exit, and no script.
mkdir "$work/abort" && chmod 777 "$work/abort" && cd "$work/abort" || exit 1
write_script
cp "$work/page.html" .
# The files the program makes can be written but not read (its umask).
# shellcheck disable=SC2086
start_background $runner sh -c 'umask 466 && exec "$@"' - "$binary" page.html \
    >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --name "Tagrinse version")
[ -n "$window" ] || fail "abort: no window; stderr: $(cat "$work/err")"
answer_box "An exception occurred"
sleep 0.3
press alt+w
answer_box "Exception Caught"
wait_for_end "$app" || fail "abort: exit code $?"
no_window_left || fail "abort: a window is left"
sleep 1
[ -e record ] && fail "abort: the script ran"
[ -e __tmp2__ ] || fail "abort: the work file was removed"

# Alt+W while a large page converts ends the program at once; the clipboard
# holds what the editor held then, nothing or the start of the text.
mkdir "$work/settings" && cd "$work/settings" || exit 1
start_background "$binary" >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --name "Tagrinse version")
use_clipboard
press alt+o
press Up Return
wait_until [ -e TAGRNS.INI ] || fail "settings: no TAGRNS.INI"
press alt+x
wait_for_end "$app" || fail "settings: exit code $?"
mkdir "$work/running" && cd "$work/running" || exit 1
write_script
cp "$work/settings/TAGRNS.INI" .
yes '<p>Line &amp; more</p>' | head -c 60000000 >big.html
hold_clipboard "held before"
export HANDOFF_MARK=running
start_background "$binary" big.html auto.txt >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --name "big.html")
[ -n "$window" ] || fail "running: no window"
xdotool windowactivate --sync "$window" key --clearmodifiers alt+w
wait_for_end "$app" || fail "running: exit code $?"
no_window_left || fail "running: a window is left"
[ -e auto.txt ] && fail "running: the conversion had ended before Alt+W"
wait_until [ -e record ] || fail "running: the script did not run"
sed -n 4p record | grep -q '^clipboard:$' || fail "running: record $(head -c 300 record)"
clip=$(sed -n '5,$p' record | head -c 200)
case $clip in
    "held before" | "Line & more"*) ;;
    *) fail "running: clipboard $clip" ;;
esac
echo "ok"

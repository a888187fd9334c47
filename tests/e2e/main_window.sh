#!/bin/sh
# The real program in a real X server with a window manager: the main window
# is mapped with its title, a screenshot is taken, and closing the window
# through the window manager ends the program with exit code 0, leaving no
# file behind.
#   main_window.sh TAGRINSE SCREENSHOT
set -u
binary=$1
screenshot=$2
title=' Tagrinse version 1.15-3 - HTML Code Scourex for OS/2'
. "$(dirname "$0")/x_session.sh"
start_x_session import identify
mkdir run && cd run || exit 1

start_background "$binary" >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --name "Tagrinse version")
[ -n "$window" ] || fail "no window mapped; stderr: $(cat "$work/err")"
name=$(xdotool getwindowname "$window")
[ "$name" = "$title" ] || fail "title is '$name'"
sleep 0.5
import -window root "$screenshot" || fail "no screenshot"
size=$(identify -format '%wx%h' "$screenshot")
[ "$size" = "1024x768" ] || fail "screenshot is $size"

xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
wait_for_end "$app"
status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
[ -z "$(ls -A)" ] || fail "files left behind: $(ls -A)"
echo "ok: window '$name' mapped, closed with exit code 0; screenshot $screenshot"

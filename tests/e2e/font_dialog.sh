#!/bin/sh
# The font dialog of the real program with real keys: DejaVu Serif, Book, 17
# chosen in it changes how the editor's text looks; Save Settings writes the
# face, and after a restart the editor shows the text as it did after the
# choice. Screenshots of the window are compared; the text cursor may blink
# between two of them, so a few pixels may differ.
#   font_dialog.sh TAGRINSE
set -u
binary=$1
. "$(dirname "$0")/x_session.sh"
start_x_session import compare
export LC_ALL=C.UTF-8

# A screenshot of the main window as $1.png.
shoot() {
    sleep 0.3
    import -window "$window" "$1.png" || fail "no screenshot $1"
}
# How many pixels two screenshots differ in.
differing() { compare -metric AE "$1.png" "$2.png" null: 2>&1 | cut -d' ' -f1; }
start() {
    start_background "$binary" >"$work/out" 2>"$work/err"
    app=$last_pid
    window=$(find_window --name "Tagrinse version")
    [ -n "$window" ] || fail "no window; stderr: $(cat "$work/err")"
    sleep 0.5
    xdotool windowactivate --sync "$window" type --delay 0 "The font stays"
}

start
shoot desktop
press alt+o o f
dialog=$(find_window --name "Open Font Dialog")
[ -n "$dialog" ] || fail "no font dialog"
xdotool windowactivate --sync "$dialog" type --delay 0 "DejaVu Serif"
xdotool key alt+y ctrl+a && xdotool type --delay 0 "Book"
xdotool key alt+s ctrl+a && xdotool type --delay 0 "17"
xdotool key Return
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name "Open Font Dialog")" ] || fail "the dialog stayed"
shoot chosen
[ "$(differing desktop chosen)" -gt 200 ] || fail "the editor's font did not change"

# Options, its last item: Save Settings.
press alt+o
press Up Return
wait_until grep -q -a "DejaVu Serif" TAGRNS.INI || fail "FontFace not saved"
press alt+x
wait_for_end "$app" || fail "exit code $? after Alt+X"

start
shoot restarted
[ "$(differing chosen restarted)" -lt 60 ] ||
    fail "the restart shows another font: $(differing chosen restarted) pixels differ"
press alt+x
wait_for_end "$app" || fail "exit code $? after the restart"
echo "ok"

#!/bin/sh
# The window layer in a real X server with a window manager, driven by real
# key strokes: the frame stands where it was placed with its decorations,
# accelerators win over mnemonics in both letter cases and with Caps Lock,
# a disabled item's keys give nothing, and mnemonics without an accelerator
# still open their menu; the menu-help line clears as the menus close.
#   real_keys.sh LAYER_PROBE
set -u
probe=$1
. "$(dirname "$0")/x_session.sh"
start_x_session

start_background "$probe" 100 100 500 320 >"$work/out" 2>"$work/err"
app=$last_pid
window=$(find_window --class layer_probe)
[ -n "$window" ] || fail "no window; stderr: $(cat "$work/err")"

# Frame geometry: the lower-left corner at (100, 100) of a 768 pels high
# desktop, 500 by 320 pels with the decorations.
for _ in $(seq 60); do grep -q '^position' "$work/out" && break; sleep 0.1; done
grep -qx 'frame 100 348 500 320 desktop 768' "$work/out" || fail "frame not placed"
grep -qx 'position 100 100 size 500 320' "$work/out" || fail "position or size answered wrongly"

press alt+x
press alt+X
press F3
press ctrl+backslash
press ctrl+slash
press alt+r # Reload Source File is disabled
press alt+R
press ctrl+shift+r
press alt+a
press Caps_Lock alt+x Caps_Lock
press alt+e # no accelerator: the Edit menu opens
press Escape Escape
# The menu-help line clears when the menus close; Ctrl+\ reports it.
press alt+l Down Escape Escape
press ctrl+backslash

commands=$(grep '^command\|^showing' "$work/out" | tr '\n' ' ')
expected='command 1030 command 1030 command 1030 command 1015 command 1014 command 1006 command 1040 command 1030 showing 1010 showing 1000 command 1015 '
[ "$commands" = "$expected" ] || fail "got: $commands"
[ "$(grep '^help' "$work/out" | tail -n 1)" = "help ''" ] ||
    fail "menu-help line after the menus closed: $(grep '^help' "$work/out" | tail -n 1)"

xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
wait_for_end "$app"
status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
echo "ok: $commands"

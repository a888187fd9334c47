#!/bin/sh
# Text copied from the real program's editor stays on the clipboard after the
# program ends, whichever way it ends: Exit (Alt+X), the abort check after a
# conversion that a library exception ended (any command, here Ctrl+\), and
# closing the frame. The exception is made by a work file that the
# conversion may write but the editor's import may not read (the program's
# umask); so the program runs as the user nobody when this script runs as
# root.
#   clipboard_kept.sh TAGRINSE
set -u
binary=$1
. "$(dirname "$0")/x_session.sh"
start_x_session xclip
export LC_ALL=C.UTF-8
runner=
[ "$(id -u)" -eq 0 ] && runner="setpriv --reuid=65534 --regid=65534 --clear-groups"

# Starts the program, copies $2 from its editor and ends it the way $1 says.
copy_and_leave() {
    way=$1 text=$2
    mkdir "$work/$way" && chmod 777 "$work/$way" && cd "$work/$way" || exit 1
    set --
    mask=022
    if [ "$way" = abort ]; then
        printf '<p>page</p>' >page.html
        # The files the program makes can be written but not read.
        mask=466
        set -- page.html
    fi
    # shellcheck disable=SC2086
    start_background $runner sh -c 'umask "$0" && exec "$@"' "$mask" "$binary" "$@" \
        >"$work/out" 2>"$work/err"
    app=$last_pid
    window=$(find_window --name "Tagrinse version")
    [ -n "$window" ] || fail "no window; stderr: $(cat "$work/err")"
    [ "$way" = abort ] && answer_box "An exception occurred"
    sleep 0.5
    xdotool windowactivate --sync "$window" type --delay 20 "$text"
    # The editor's own keys, no command: after the failure every command
    # ends the program.
    xdotool windowactivate --sync "$window" key --clearmodifiers shift+Home ctrl+Insert
    sleep 0.3
    case $way in
        exit) xdotool windowactivate --sync "$window" key --clearmodifiers alt+x ;;
        abort)
            xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+backslash
            answer_box "Exception Caught"
            ;;
        close) xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 ;;
    esac
    wait_for_end "$app" || fail "exit code $? after $way"
    sleep 0.5
    got=$(timeout 5 xclip -o -selection clipboard 2>&1)
    [ "$got" = "$text" ] || fail "clipboard after $way: $got"
}

copy_and_leave exit "kept after Exit"
copy_and_leave abort "kept after the abort check"
[ -e "$work/abort/__tmp2__" ] || fail "the abort check removed the work file"
copy_and_leave close "kept after closing"
echo "ok"

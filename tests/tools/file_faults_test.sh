#!/usr/bin/env bash
# The command-line driver where files fail: every auto-save target under
# room, a size limit, a full disk and injected EIO; a source that cannot be
# read whole; a working folder where the work file cannot be made. Each
# outcome is the complete bytes with status 0, or the old file unchanged
# (no cut file left) with status 1 and the file and reason on stderr.
set -u
cli=$(realpath "$1")
shim=$(realpath "$2")
samples=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cd "$work"
failures=0
passed=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "not ok - $name"
    failures=$((failures + 1))
  fi
}
skip() { echo "skip - $1: $2"; }
# Runs a command as a user without root's powers over files: as nobody when
# run as root, else as the user running the test.
unprivileged() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    "$@"
  fi
}

# A page whose text (about 2 MB) does not fit a 1 MiB limit.
for _ in $(seq 3000); do cat "$samples/sample.html" || exit 1; done > page.html
"$cli" page.html --autosave complete.txt || exit 1
full=$(wc -c < complete.txt)
[ "$full" -gt $((1024 * 1024)) ] || exit 1
printf 'old auto-save\r\n\x1a' > old.txt

# fresh: an empty folder with the page, the old auto-save and room.
fresh() {
  rm -rf run && mkdir run && chmod 777 run && cd run || exit 1
  cp ../page.html ../old.txt .
}

# The run ended in success: the target holds the complete text.
whole() {  # whole ROW TARGET STATUS
  check "$1: status 0" test "$3" -eq 0
  check "$1: complete auto-save" cmp -s "$2" ../complete.txt
  check "$1: no work file left" test ! -e __tmp2__
}
# The run failed: status 1, the reason named, the auto-save as it was.
failed() {  # failed ROW STATUS MESSAGE EXPECTED-MESSAGE AUTO-SAVE-STATE
  check "$1: status 1" test "$2" -eq 1
  check "$1: message '$3'" test "$3" = "$4"
  check "$1: no work file left" test ! -e __tmp2__
  case $5 in
    old) check "$1: old auto-save kept" cmp -s old.txt ../old.txt ;;
    none) check "$1: no auto-save file" test ! -e new.txt ;;
  esac
  check "$1: nothing beside" test -z "$(ls -A | grep -v -x -e page.html -e old.txt -e new.txt -e fifo)"
}

# --- auto-save targets with room ----------------------------------------
fresh; "$cli" page.html --autosave new.txt; whole "new file" new.txt $?; cd ..
fresh; "$cli" page.html --autosave old.txt; whole "existing file" old.txt $?; cd ..
fresh; ln old.txt other-name
"$cli" page.html --autosave old.txt; whole "hard-linked file" old.txt $?
check "hard-linked file: its other name has the text" cmp -s other-name ../complete.txt; cd ..

fresh; bytes=$("$cli" page.html --autosave /dev/stdout | wc -c)
check "pipe: every byte" test "$bytes" -eq "$full"; cd ..

fresh; mkfifo fifo
(sleep 0.2; wc -c < fifo > fifo.count) &
# A FIFO with a reader, once the reader is there.
sleep 0.5; "$cli" page.html --autosave fifo; status=$?; wait
check "FIFO with a reader: status 0" test "$status" -eq 0
check "FIFO with a reader: every byte" test "$(cat fifo.count)" -eq "$full"; cd ..

fresh; mkfifo fifo
message=$(timeout 10 "$cli" page.html --autosave fifo 2>&1); status=$?
check "FIFO without a reader: no hang" test "$status" -ne 124
failed "FIFO without a reader" $status "$message" \
  "tagrinse-convert: fifo: could not be written whole: No such device or address" old; cd ..

fresh; message=$("$cli" page.html --autosave /dev/full 2>&1)
failed "/dev/full" $? "$message" \
  "tagrinse-convert: /dev/full: could not be written whole: No space left on device" old; cd ..

fresh; mkdir new.txt; message=$("$cli" page.html --autosave new.txt 2>&1)
failed "directory" $? "$message" \
  "tagrinse-convert: new.txt: could not be written whole: Is a directory" ""; cd ..

fresh; chmod 444 old.txt
message=$(unprivileged "$cli" page.html --autosave old.txt 2>&1)
failed "read-only file" $? "$message" \
  "tagrinse-convert: old.txt: could not be written whole: Permission denied" old; cd ..

# --- the printer, never a file named PRN --------------------------------
fresh; mkdir bin
printf '#!/bin/sh\ncat > "%s/printed"\n' "$PWD" > bin/lp && chmod 755 bin/lp
PATH="$PWD/bin:$PATH" "$cli" page.html --autosave PRN; status=$?
check "PRN: status 0" test "$status" -eq 0
check "PRN: no file named PRN" test ! -e PRN
check "PRN: the spooler got the text" grep -q "Cell four" printed
rm -rf bin printed
message=$(PATH=/nonexistent "$cli" page.html --autosave PRN 2>&1)
failed "PRN without a spooler" $? "$message" \
  "tagrinse-convert: PRN: could not be written whole: No such file or directory" ""
check "PRN without a spooler: no file named PRN" test ! -e PRN; cd ..

# --- a size limit: the work file is cut ---------------------------------
fresh; message=$(ulimit -f 1024; "$cli" page.html --autosave old.txt 2>&1)
failed "size limit, existing auto-save" $? "$message" \
  "tagrinse-convert: __tmp2__: could not be written whole: File too large" old; cd ..
fresh; message=$(ulimit -f 1024; "$cli" page.html --autosave new.txt 2>&1)
failed "size limit, new auto-save" $? "$message" \
  "tagrinse-convert: __tmp2__: could not be written whole: File too large" none; cd ..

# --- injected EIO ---------------------------------------------------------
with_fault() {  # with_fault FILE OP AFTER COMMAND...
  local file=$1 op=$2 after=$3
  shift 3
  LD_PRELOAD=$shim ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0 \
    TAGRINSE_FAULT_FILE=$file TAGRINSE_FAULT_OP=$op TAGRINSE_FAULT_AFTER=$after "$@"
}
fresh; message=$(with_fault page.html read 100000 "$cli" page.html --autosave old.txt 2>&1)
failed "source read error" $? "$message" \
  "tagrinse-convert: page.html: could not be read whole: Input/output error" old; cd ..
fresh; message=$(with_fault __tmp2__ write 100000 "$cli" page.html --autosave old.txt 2>&1)
failed "work file write error" $? "$message" \
  "tagrinse-convert: __tmp2__: could not be written whole: Input/output error" old; cd ..
fresh; mkdir out && cp old.txt out/
message=$(with_fault out write 100000 "$cli" page.html --autosave out/old.txt 2>&1); status=$?
check "auto-save write error: old file kept" cmp -s out/old.txt ../old.txt
rm -r out
failed "auto-save write error" $status "$message" \
  "tagrinse-convert: out/old.txt: could not be written whole: Input/output error" ""; cd ..
fresh; ln old.txt other-name
message=$(with_fault old.txt write 1000 "$cli" page.html --autosave old.txt 2>&1); status=$?
rm other-name
check "in-place write error: status 1" test "$status" -eq 1
check "in-place write error: message" test "$message" = \
  "tagrinse-convert: old.txt: could not be written whole: Input/output error"; cd ..

# --- a file system without unnamed files: named temporary files --------------
fresh; inode=$(stat -c %i old.txt)
TAGRINSE_NO_TMPFILE=1 LD_PRELOAD=$shim ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0 \
  "$cli" page.html --autosave old.txt; whole "no unnamed files, existing file" old.txt $?
check "no unnamed files, existing file: replaced" test "$(stat -c %i old.txt)" != "$inode"
check "no unnamed files, existing file: nothing beside" test "$(ls -A | sort | tr '\n' ' ')" = "old.txt page.html "
cd ..
fresh; message=$(TAGRINSE_NO_TMPFILE=1 with_fault .old.txt. write 100000 "$cli" page.html --autosave old.txt 2>&1)
failed "no unnamed files, write error in the replacement" $? "$message" \
  "tagrinse-convert: old.txt: could not be written whole: Input/output error" old; cd ..
fresh; message=$(TAGRINSE_NO_TMPFILE=1 with_fault new.txt write 100000 "$cli" page.html --autosave new.txt 2>&1)
failed "no unnamed files, write error in a new file" $? "$message" \
  "tagrinse-convert: new.txt: could not be written whole: Input/output error" none; cd ..

# --- no /proc (a chroot, a bare container): named temporary files -------------
# Unnamed files are named through /proc/self/fd; without it, the named file.
if unshare --map-root-user --mount true 2>/dev/null; then
  fresh; inode=$(stat -c %i old.txt)
  # shellcheck disable=SC2016
  message=$(unshare --map-root-user --mount sh -c '
    mount -t tmpfs none /proc || exit 99
    "$1" page.html --autosave old.txt 2>&1; echo "existing $?"
    "$1" page.html --autosave new.txt 2>&1; echo "new $?"' sh "$cli" 2>&1)
  status=$?
  if [ "$status" -eq 99 ]; then
    skip "no /proc" "tmpfs cannot be mounted over /proc here"
  else
    case $message in
      *Sanitizer*) skip "no /proc" "the sanitizer runtime needs /proc" ;;
      "existing 0
new 0")
        check "no /proc: existing file complete" cmp -s old.txt ../complete.txt
        check "no /proc: existing file replaced" test "$(stat -c %i old.txt)" != "$inode"
        check "no /proc: new file complete" cmp -s new.txt ../complete.txt
        check "no /proc: nothing beside" test "$(ls -A | sort | tr '\n' ' ')" = "new.txt old.txt page.html "
        ;;
      *) check "no /proc: both auto-saves written, got '$message'" false ;;
    esac
  fi
  cd ..
else
  skip "no /proc" "no user and mount namespace here"
fi

# --- the working folder ------------------------------------------------------
fresh; chmod 555 .
message=$(unprivileged "$cli" page.html 2>&1); status=$?
chmod 755 .
check "read-only folder: status 1" test "$status" -eq 1
check "read-only folder: names the work file" test "$message" = \
  "tagrinse-convert: __tmp2__: Unable to open file: Permission denied"; cd ..

# --- a full disk -------------------------------------------------------------
if unshare --map-root-user --mount true 2>/dev/null; then
  mkdir disk
  # shellcheck disable=SC2016
  message=$(unshare --map-root-user --mount sh -c '
    mount -t tmpfs -o size=1m tmpfs disk || exit 99
    cp old.txt disk/ && cd disk && "$1" ../page.html --autosave old.txt 2>&1
    echo "status $?"; cmp -s old.txt ../old.txt && echo kept; ls -A' sh "$cli")
  if [ "${message##*status 99*}" = "" ]; then
    skip "full disk" "tmpfs cannot be mounted here"
  else
    check "full disk: status, message, old auto-save kept, nothing else left" test "$message" = \
      "tagrinse-convert: __tmp2__: could not be written whole: No space left on device
status 1
kept
old.txt"
  fi
else
  skip "full disk" "no user and mount namespace here"
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]

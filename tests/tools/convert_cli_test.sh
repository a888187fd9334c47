#!/usr/bin/env bash
# The command-line driver: what it leaves in the current directory, and its
# exit status and messages.
set -u
cli=$1
samples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok - $name"; else echo "not ok - $name"; failures=$((failures + 1)); fi
}

printf '<p>a &amp; b<a href=x>' > page.html
"$cli" page.html; status=$?
check "converts with status 0" test "$status" -eq 0
check "leaves no work file" test ! -e __tmp2__

"$cli" page.html --savetemp --addurl --autosave out.txt; status=$?
check "savetemp keeps the work file" test -f __tmp2__
printf 'a & b\r\n<a href=x>\r\n\r\n' > expected
check "work file bytes" cmp -s __tmp2__ expected
check "auto-save ends with 0x1A" test "$(tail -c 1 out.txt | od -An -tx1 | tr -d ' ')" = 1a

printf '&copy;x' > copy.html
"$cli" copy.html --savetemp --codepage 850
check "code page 850 tables" test "$(head -c 1 __tmp2__ | od -An -tu1 | tr -d ' ')" = 184
"$cli" copy.html --savetemp --codepage 437
check "code page 437 tables" test "$(head -c 1 __tmp2__ | od -An -tu1 | tr -d ' ')" = 32

message=$("$cli" missing.html 2>&1); status=$?
check "missing source fails" test "$status" -eq 1
check "missing source message" test "$message" = "tagrinse-convert: missing.html: Unable to open file: No such file or directory"

"$cli" 2>/dev/null; check "no source is a usage error" test $? -eq 2
"$cli" page.html --bogus 2>/dev/null; check "unknown option is a usage error" test $? -eq 2
"$cli" page.html --codepage x 2>/dev/null; check "bad code page is a usage error" test $? -eq 2

"$cli" "$samples/sample.html" --autosave sample.txt
check "sample page converts" grep -q "Cell four" sample.txt

# Too little memory for a large page: the reason and status 1, not an abort.
# The sanitizers' runtimes need far more address space than any limit here.
checks=13
if ! grep -q -e __asan_init -e __tsan_init "$cli"; then
  yes '<p>a line of a large page &amp; more</p>' | head -c 15000000 >large.html
  message=$(ulimit -v 50000 && "$cli" large.html 2>&1); status=$?
  check "out of memory fails with status 1" test "$status" -eq 1
  check "out of memory message" test "$message" = "tagrinse-convert: IOutOfMemory: the conversion ran out of memory"
  checks=15
fi

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

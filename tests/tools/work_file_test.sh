#!/usr/bin/env bash
# The work file "__tmp2__" under two converters in one folder, and under a
# work file that another user planted there.
#   work_file_test.sh TAGRINSE_CONVERT
#
# Two converters started one after the other, a large page first and a small
# one 0 to 200 ms later, and started at once: each result equals the result
# of its page converted alone, and both end with status 0.
#
# A planted link or file (as another user, when run as root): where the folder
# lets the converting user remove it, it is replaced and nothing of the other
# user's is written into; in a sticky folder the conversion fails as when the
# work file cannot be created, and the planted file stays untouched.
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
chmod 755 "$work"
failures=0
passed=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then
    echo "ok - $name"
    passed=$((passed + 1))
  else
    echo "not ok - $name"
    failures=$((failures + 1))
  fi
}

yes '<p>a line of a large page &amp; more</p>' | head -c 15000000 >big.html
printf '<p>a small page</p>\r\n' >small.html
mkdir solo
(cd solo && "$cli" ../big.html --autosave big.txt && "$cli" ../small.html --autosave small.txt &&
  "$cli" ../small.html --savetemp && mv __tmp2__ small.work) ||
  { echo "not ok - the pages convert alone"; exit 1; }

# Runs both converters in folder $1, the small one $2 ms after the large one,
# with auto-save files named after $3; answers whether both results equal
# their solo runs.
pair() {
  mkdir -p "$1" && (
    cd "$1" || exit 1
    rm -f "big$3.txt" "small$3.txt"
    "$cli" ../big.html --autosave "big$3.txt" &
    big=$!
    [ "$2" -gt 0 ] && sleep "$(printf '0.%03d' "$2")"
    "$cli" ../small.html --autosave "small$3.txt"
    small=$?
    wait "$big"
    [ $? -eq 0 ] && [ $small -eq 0 ] && cmp -s "big$3.txt" ../solo/big.txt &&
      cmp -s "small$3.txt" ../solo/small.txt
  )
}

wrong=0
for delay in $(seq 0 5 200); do pair staggered "$delay" "" || wrong=$((wrong + 1)); done
check "41 staggered pairs, $wrong wrong" test "$wrong" -eq 0

wrong=0
for round in $(seq 20); do pair "at-once-$((round % 4))" 0 "$round" & done
for job in $(jobs -p); do wait "$job" || wrong=$((wrong + 1)); done
check "20 pairs started at once, 5 in each folder, $wrong wrong" test "$wrong" -eq 0
check "no work file left" test -z "$(find . -name __tmp2__)"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the planted work files need two other users (run as root)"
else
  as_other() { setpriv --reuid=65533 --regid=65533 --clear-groups "$@"; }
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }

  # Plants $2 ("link" or "file") in a fresh folder of mode $1; the link
  # points at a file of the converting user.
  plant() {
    rm -rf planted && mkdir planted && chmod "$1" planted || exit 1
    rm -f planted.mine && as_user sh -c 'echo precious >planted.mine' || exit 1
    if [ "$2" = link ]; then
      as_other ln -s ../planted.mine planted/__tmp2__
    else
      as_other sh -c ': >planted/__tmp2__ && chmod 666 planted/__tmp2__'
    fi
  }
  owner() { stat -c %u "$1"; }
  chmod 777 "$work"

  for what in link file; do
    plant 777 "$what"
    (cd planted && as_user "$cli" ../small.html --savetemp) 2>/dev/null
    check "a $what planted in a shared folder is replaced" \
      test -f planted/__tmp2__ -a ! -L planted/__tmp2__ -a "$(owner planted/__tmp2__)" = 65534
    check "a $what planted in a shared folder gets nothing" \
      test "$(cat planted.mine)" = precious
    check "the conversion beside a planted $what in a shared folder" \
      cmp -s planted/__tmp2__ solo/small.work

    plant 1777 "$what"
    message=$(cd planted && as_user "$cli" ../small.html 2>&1)
    status=$?
    check "a $what planted in a sticky folder fails the conversion" \
      test "$status" -eq 1 -a "$message" = "tagrinse-convert: __tmp2__: Unable to open file: Operation not permitted"
    check "a $what planted in a sticky folder stays as it was" \
      test "$(owner planted/__tmp2__)" = 65533 -a "$(cat planted.mine)" = precious
    [ "$what" = file ] && check "the planted file in a sticky folder gets nothing" \
      test ! -s planted/__tmp2__
    rm -rf planted planted.mine
  done
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]

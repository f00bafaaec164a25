#!/usr/bin/env bash
# The bash completion offers what --help lists, and only words the program takes: every long
# option after "-", every format after --format and every pattern after --pattern (also as
# -f WORD and --format=WORD), the words that fit a prefix, and nothing for a value.
# Usage: completion_test.sh PROGRAM COMPLETION_SCRIPT
program=$1
# shellcheck source=/dev/null
. "$2"
failed=0

fail() {
  printf '%s\n' "$@"
  failed=1
}

# Prints, sorted, what the completion offers for the command line WORD..., the last word being
# the one under the cursor.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _sensor_grid "$program"
  if [ ${#COMPREPLY[@]} -gt 0 ]; then
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
  fi
}

expect() {  # what, wanted list, command line...
  local what=$1 wanted=$2 got
  shift 2
  got=$(offered "$@")
  [ "$got" = "$wanted" ] || fail "$what: for '$*' offered" "${got:-(nothing)}" "wanted" "${wanted:-(nothing)}"
}

help=$("$program" --help)
listed_under() {
  awk -v heading="$1:" '$0 == heading { on = 1; next } /^$/ { on = 0 } on { print $1 }' \
    <<<"$help" | LC_ALL=C sort
}
options=$(grep -E '^ +-' <<<"$help" | grep -oE -- '--[a-z][a-z0-9-]*' | LC_ALL=C sort -u)
formats=$(listed_under Formats)
patterns=$(listed_under Patterns)
if [ -z "$options" ] || [ -z "$formats" ] || [ -z "$patterns" ]; then
  fail "--help lists no options, formats or patterns:" "$help"
fi

expect "options" "$options" sensor-grid 3 10 6 -
expect "options" "$options" sensor-grid --
for option in $(offered sensor-grid --); do
  "$program" 3 10 6 "$option" 2>&1 | grep -q "unknown option" && fail "$option is unknown"
done
expect "formats" "$formats" sensor-grid 3 10 6 --format ""
expect "formats" "$formats" sensor-grid -f ""
expect "formats after =" "$formats" sensor-grid --format = ""
expect "formats after = with a prefix" "$(grep '^j' <<<"$formats")" sensor-grid --format = j
expect "formats in one word" "$(sed 's/^/--format=/' <<<"$formats")" sensor-grid --format=
for format in $(offered sensor-grid --format ""); do
  "$program" 3 10 6 --format "$format" >/dev/null 2>&1 || fail "format $format is refused"
done
expect "patterns" "$patterns" sensor-grid 3 10 6 --pattern ""
expect "patterns" "$patterns" sensor-grid -p ""
for pattern in $(offered sensor-grid --pattern ""); do
  "$program" 3 10 6 --pattern "$pattern" >/dev/null 2>&1 || fail "pattern $pattern is refused"
done
expect "a prefix" "--format" sensor-grid 3 --fo
expect "a value" "" sensor-grid 3 ""
expect "after --" "" sensor-grid --format json -- --
expect "after a flag" "" sensor-grid --help ""

exit $failed

#!/usr/bin/env bash
# The manual page lints clean with groff, mandoc and man, and names what the program says of
# itself: every option and example of --help, every item under its headings (values, patterns,
# formats), every field the JSON output has for each pattern, and the message of each refusal.
# Usage: man_page_test.sh PROGRAM PAGE
program=$1
page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  printf '%s\n' "$@"
  failed=1
}

# Fails unless the command ran cleanly and printed nothing on either stream.
lint() {
  if ! "$@" >"$work/lint" 2>&1 || [ -s "$work/lint" ]; then
    fail "$* complains:" "$(cat "$work/lint")"
  fi
}

lint groff -ww -z -man "$page"
lint mandoc -T lint -W warning "$page"
MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" >/dev/null 2>"$work/man-warnings"
[ -s "$work/man-warnings" ] && fail "man -l warns:" "$(cat "$work/man-warnings")"

# The page as a reader sees it, every run of white space one space.
MANWIDTH=200 LC_ALL=C man --no-hyphenation --no-justification -l "$page" 2>/dev/null |
  tr -s ' \n' '  ' >"$work/page.txt"
mentions() {  # what, text that must appear
  grep -qF -- "$2" "$work/page.txt" || fail "the page does not mention $1 '$2'"
}

"$program" --help >"$work/help.txt"
for option in $(grep -oE -- '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' "$work/help.txt" | tr -d ' ,' |
                  sort -u); do
  mentions option "$option"
done

# Items under the headings of --help, by their first word; examples as whole lines.
while IFS=$'\t' read -r heading item; do
  mentions "an item under $heading" "$item"
done < <(awk '/^[^ ].*:$/ { heading = $0; next }
              /^$/ { heading = "" }
              heading != "" && heading != "Options:" && heading != "Examples:" && /^  [^ ]/ {
                print heading "\t" $1 }' "$work/help.txt")
while read -r example; do
  mentions example "$example"
done < <(awk '/^Examples:$/ { on = 1; next } /^$/ { on = 0 } on { $1 = $1; print }' \
           "$work/help.txt")

# Every JSON field, for each pattern, for a grid and for the four corners.
patterns=$(awk '/^Patterns:$/ { on = 1; next } /^$/ { on = 0 } on { print $1 }' "$work/help.txt")
[ -n "$patterns" ] || fail "--help lists no patterns"
for pattern in $patterns; do
  for room in "5 4 3" "10 4 3"; do
    # shellcheck disable=SC2086
    "$program" $room --pattern "$pattern" --format json >"$work/room.json" ||
      fail "sensor-grid $room --pattern $pattern --format json failed"
    for field in $(grep -oE '"[a-z_]+":' "$work/room.json" | tr -d '":' | sort -u); do
      grep -qw -- "$field" "$work/page.txt" || fail "the page does not describe the JSON field $field"
    done
  done
done

# The message of each refusal, as the program prints it.
refused=("abc 10 6" "1e39 10 6" "-1 10 6" "0 10 6" "0.001 1e6 1e6")
for values in "${refused[@]}"; do
  # shellcheck disable=SC2086
  message=$("$program" $values 2>&1 >/dev/null)
  [ -n "$message" ] || fail "sensor-grid $values was not refused"
  mentions "the refusal of '$values'" "$message"
done

exit $failed

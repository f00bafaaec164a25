#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: exactly the program,
# its manual page, its bash completion, the README and the licence, in the GNU directories.
# The installed program answers the worked example and gives the project's version, and man
# and bash-completion find what was installed for them.
# Usage: install_test.sh CMAKE BUILD_DIR VERSION SESSION   (SESSION.in piped in, SESSION.out)
cmake=$1
build=$2
version=$3
session=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failed=0

fail() {
  printf '%s\n' "$@"
  failed=1
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  exit 1
fi

expected='bin/sensor-grid
share/bash-completion/completions/sensor-grid
share/doc/sensor-grid/LICENSE
share/doc/sensor-grid/README.md
share/man/man1/sensor-grid.1'
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files:" "$installed" "wanted:" "$expected"

program=$prefix/bin/sensor-grid
[ -x "$program" ] || fail "$program is not executable"
"$program" <"$session.in" >"$work/session.out" || fail "the worked example exited with $?"
diff -u "$session.out" "$work/session.out" >"$work/session.diff" ||
  fail "the worked example differs:" "$(head -n 40 "$work/session.diff")"
printed=$("$program" --version)
[ "$printed" = "sensor-grid $version" ] || fail "--version printed '$printed', not 'sensor-grid $version'"

page=$(MANPATH=$prefix/share/man man -w sensor-grid 2>&1)
[ "$page" = "$prefix/share/man/man1/sensor-grid.1" ] || fail "man -w sensor-grid: $page"

# bash-completion loads a command's completion on demand from share/bash-completion under each
# of XDG_DATA_DIRS, /usr/local/share and /usr/share by default.
loader=/usr/share/bash-completion/bash_completion
if [ -f "$loader" ]; then
  loaded=$(XDG_DATA_DIRS=$prefix/share bash --norc --noprofile -c \
    ". $loader && __load_completion sensor-grid && complete -p sensor-grid" 2>&1)
  [ "$loaded" = "complete -F _sensor_grid sensor-grid" ] ||
    fail "bash-completion did not load the installed completion: $loaded"
else
  fail "$loader is missing: install bash-completion (scripts/install-deps build)"
fi

exit $failed

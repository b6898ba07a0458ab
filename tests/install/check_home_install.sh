#!/usr/bin/env bash
# Installs Custodex into a prefix of one's own as the README says, and takes
# it away again with the uninstall script that install laid out:
#   check_home_install.sh <build folder>
# In an empty prefix, with the desktop's caches brought up to date and the
# Debian package built between install and uninstall, nothing of Custodex
# remains after the uninstall (the caches name it no more) and no empty
# folder is left, and the package's
# staged files are untouched. In a lived-in prefix, installed twice, what was
# there before is there as it was, and nothing else. Fails with the first
# fault, naming it.
set -euo pipefail
build_dir=$1

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every folder and file below a folder, with each file's checksum and each
# link's target.
snapshot() {
  (cd "$1" && find . -mindepth 1 -printf '%y %p %l\n' | sort &&
    find . -type f -print0 | sort -z | xargs -0r sha256sum)
}

install_into() {
  cmake --install "$build_dir" --prefix "$1" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
}

update_caches() {
  update-mime-database "$1/share/mime" >/dev/null 2>&1 || fail "update-mime-database $1/share/mime"
  update-desktop-database "$1/share/applications" || fail "update-desktop-database"
}

uninstall() {
  [ -x "$1/lib/custodex/uninstall" ] || fail "no uninstall script in $1/lib/custodex"
  "$1/lib/custodex/uninstall" >"$work/uninstall.log" 2>&1 ||
    fail "uninstall: $(cat "$work/uninstall.log")"
}

# An empty prefix, the README's steps in order.
home="$work/fresh"
mkdir "$home"
install_into "$home"
[ -x "$home/bin/custodex" ] || fail "no custodex in $home/bin"
[ -f "$home/lib/custodex/bin/User_Manual/contents.html" ] || fail "no user manual installed"
update_caches "$home"
# The package build installs into its own staging folder.
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
staged=$(find "$work/package/_CPack_Packages" -type d -path '*/usr' -prune | head -n1)
[ -n "$staged" ] && [ -x "$staged/lib/custodex/bin/custodex" ] || fail "no staged package files"
snapshot "$staged" >"$work/staged.before"
uninstall "$home"
snapshot "$staged" >"$work/staged.after"
diff -u "$work/staged.before" "$work/staged.after" || fail "the uninstall touched the package's files"
left=$(cd "$home" && find . -mindepth 1 -iname '*custodex*')
[ -z "$left" ] || fail "left after the uninstall: $left"
mentions=$(grep -rli custodex "$home" || true)
[ -z "$mentions" ] || fail "still naming Custodex after the uninstall: $mentions"
empty=$(find "$home" -mindepth 1 -type d -empty)
[ -z "$empty" ] || fail "empty folders left after the uninstall: $empty"

# A lived-in prefix: shared folders, another program's files beside
# Custodex's, an empty folder of its own; installed twice over.
home="$work/lived-in"
mkdir -p "$home/bin" "$home/lib/other" "$home/share/applications" \
  "$home/share/icons/hicolor/48x48/apps" "$home/share/doc/other" "$home/share/man/man1"
echo '#!/bin/sh' >"$home/bin/other"
echo other >"$home/lib/other/data"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other\n' >"$home/share/applications/other.desktop"
echo icon >"$home/share/icons/hicolor/48x48/apps/other.png"
echo other >"$home/share/doc/other/README"
snapshot "$home" >"$work/home.before"
install_into "$home"
install_into "$home"
uninstall "$home"
snapshot "$home" >"$work/home.after"
diff -u "$work/home.before" "$work/home.after" || fail "the uninstall did not leave the prefix as it was"

echo "The home install takes away what it laid out, and nothing else."

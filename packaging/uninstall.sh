#!/usr/bin/env bash
# Takes away the Custodex that `cmake --install` laid out in this prefix, as
# <prefix>/lib/custodex/uninstall: the files named in install_manifest.txt
# beside it, which that install wrote, then the folders it names that are
# left empty, deepest first; the desktop's caches that were brought up to
# date after the install are brought up to date again. Nothing else is
# touched: a file added since, a folder that was there before the install,
# and a Debian package's files stay.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(cd "$here/../.." && pwd)
list=$here/install_manifest.txt
[ -f "$list" ] || {
  echo "uninstall: no list of installed files at $list" >&2
  exit 1
}
mapfile -t entries <"$list"
# Every entry is a path below the prefix; a folder's ends with "/".
for entry in "${entries[@]}"; do
  case "/$entry/" in
    //* | */../* | */./*)
      echo "uninstall: $list names a path outside $prefix: $entry" >&2
      exit 1
      ;;
  esac
done
for entry in "${entries[@]}"; do
  case "$entry" in
    */) ;;
    *) rm -f -- "${prefix:?}/$entry" ;;
  esac
done
# The desktop's caches in this prefix, where they were made, then no longer
# know Custodex's types and menu entry.
if [ -f "$prefix/share/mime/mime.cache" ] && command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime" >/dev/null 2>&1 ||
    echo "uninstall: update-mime-database $prefix/share/mime failed" >&2
  # Its folder of the types Custodex's alone were in, now empty.
  [ ! -d "$prefix/share/mime/application" ] ||
    rmdir --ignore-fail-on-non-empty -- "$prefix/share/mime/application"
fi
if [ -f "$prefix/share/applications/mimeinfo.cache" ] && command -v update-desktop-database >/dev/null; then
  update-desktop-database "$prefix/share/applications" ||
    echo "uninstall: update-desktop-database $prefix/share/applications failed" >&2
fi
for entry in "${entries[@]}"; do
  case "$entry" in
    */) [ ! -d "$prefix/$entry" ] || rmdir --ignore-fail-on-non-empty -- "$prefix/$entry" ;;
  esac
done
echo "Custodex was removed from $prefix."

#!/usr/bin/env bash
# Checks the Debian package and the Roamdex archive that a build made:
#   check_package.sh <source folder> <build folder> <version>
# The package is unpacked as dpkg would install it; what it holds (the user
# manual among it), its control data (Depends against dpkg-shlibdeps), its
# desktop entry, its MIME package, its manual page and documents and
# lintian's verdict are checked, as are the archive's list of
# files and the hardening of both programs. Fails with the first fault,
# naming it.
set -euo pipefail
source_dir=$1
build_dir=$2
version=$3
deb="$build_dir/package/custodex_${version}_amd64.deb"
archive="$build_dir/roamdex-${version}-linux-x86_64.tar.gz"
app_id=org.custodex.custodex

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

[ -f "$deb" ] || fail "no package $deb"
[ -f "$archive" ] || fail "no archive $archive"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The control data: the name, the version, the architecture and the runtime
# packages the program needs.
[ "$(dpkg-deb -f "$deb" Package)" = custodex ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "package architecture"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/ //g')
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6printsupport6 \
              libssl3 zlib1g libx11-6 libxtst6 libstdc++6 libc6; do
  grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
# Each minimum version that dpkg-shlibdeps finds for the packaged program is
# in Depends, or a higher one.
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (scripts/install-deps.sh installs dpkg-dev)"
shlibs="$work/shlibs"
mkdir -p "$shlibs/debian" "$shlibs/bin"
touch "$shlibs/debian/control"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/custodex/bin/custodex >"$shlibs/bin/custodex"
computed=$(cd "$shlibs" && dpkg-shlibdeps -O bin/custodex 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$computed" ] || fail "dpkg-shlibdeps found nothing for the program"
while read -r name minimum; do
  [ -n "$minimum" ] || continue
  declared=$(tr ',' '\n' <<<"$depends" | sed -n "s/^ *$name (>= \(.*\))\$/\1/p")
  [ -n "$declared" ] || fail "Depends has no minimum version of $name ($minimum): $depends"
  dpkg --compare-versions "$declared" ge "$minimum" ||
    fail "Depends asks $name >= $declared, dpkg-shlibdeps >= $minimum"
done < <(tr ',' '\n' <<<"$computed" | sed 's/^ *//; s/ *(>= */ /; s/)$//')
# No maintainer script and no configuration file: removing the package
# removes every file it brought.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort >"$work/control"
printf '%s\n' control md5sums >"$work/control.expected"
diff -u "$work/control.expected" "$work/control" || fail "control archive holds more than control and md5sums"

# Every file below /usr, in the layout the program's rule of "Resources"
# beside its own folder needs.
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '^\./$' | grep -v '^\./usr/' &&
  fail "files outside /usr"
root="$work/root"
dpkg -x "$deb" "$root"
[ -L "$root/usr/bin/custodex" ] || fail "/usr/bin/custodex is not a link"
[ "$(readlink "$root/usr/bin/custodex")" = ../lib/custodex/bin/custodex ] ||
  fail "/usr/bin/custodex points elsewhere: $(readlink "$root/usr/bin/custodex")"
[ -x "$root/usr/lib/custodex/bin/custodex" ] || fail "no program in /usr/lib/custodex/bin"
pictures=$(find "$root/usr/lib/custodex/Resources" -name '*.png' | wc -l)
[ "$pictures" -eq 76 ] || fail "$pictures pictures in Resources, not 76"
cmp -s "$root/usr/lib/custodex/Resources/upaddservice.png" "$build_dir/Resources/upaddservice.png" ||
  fail "the packaged pictures are not the drawn ones"
# The user manual beside the program, where Help > Display User Manual looks,
# in the build as in the package.
cmp -s "$build_dir/bin/User_Manual/contents.html" "$source_dir/packaging/User_Manual/contents.html" ||
  fail "no user manual in $build_dir/bin/User_Manual"
cmp -s "$root/usr/lib/custodex/bin/User_Manual/contents.html" \
  "$source_dir/packaging/User_Manual/contents.html" || fail "no user manual in /usr/lib/custodex/bin/User_Manual"
# What only an install into a prefix of one's own lays out.
for own in uninstall install_manifest.txt; do
  [ ! -e "$root/usr/lib/custodex/$own" ] || fail "the package holds lib/custodex/$own"
done

# The desktop entry and the MIME package.
desktop="$root/usr/share/applications/$app_id.desktop"
mime="$root/usr/share/mime/packages/$app_id.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx 'Exec=custodex %f' "$desktop" || fail "the desktop entry does not hand the file over"
# The program opens a file it is handed as a data file: the entry claims the
# data exports alone; distribution files stay a named type without a program.
grep -qx 'MimeType=application/x-custodex-export;' "$desktop" ||
  fail "the desktop entry does not claim the data exports alone: $(grep '^MimeType=' "$desktop")"
schema="$source_dir/tests/install/shared-mime-info.rng"
# The schema itself takes the system's own database.
if [ -f /usr/share/mime/packages/freedesktop.org.xml ]; then
  xmllint --noout --relaxng "$schema" /usr/share/mime/packages/freedesktop.org.xml 2>/dev/null ||
    fail "the schema refuses freedesktop.org.xml"
fi
xmllint --noout --relaxng "$schema" "$mime" || fail "xmllint $mime"
# update-mime-database accepts it without a warning.
mimedb="$work/share/mime"
mkdir -p "$mimedb/packages"
cp "$mime" "$mimedb/packages/"
XDG_DATA_HOME="$work/share" update-mime-database "$mimedb" >"$work/mimedb.log" 2>&1 ||
  fail "update-mime-database: $(cat "$work/mimedb.log")"
[ ! -s "$work/mimedb.log" ] || fail "update-mime-database: $(cat "$work/mimedb.log")"
grep -q '^application/x-custodex-export:\*\.cxe$' "$mimedb/globs" || fail "no glob for .cxe"
grep -q '^application/x-custodex-distribution:\*\.cxd$' "$mimedb/globs" || fail "no glob for .cxd"

# The manual page and the documents Debian asks of every package: the
# copyright file (machine-readable) and the changelog, whose newest entry is
# this version.
man_page="$root/usr/share/man/man1/custodex.1.gz"
[ -f "$man_page" ] || fail "no manual page custodex.1.gz"
for option in --help --version "Custodex $version"; do
  zcat "$man_page" | sed 's/\\-/-/g' | grep -qF -- "$option" || fail "the manual page does not name $option"
done
doc="$root/usr/share/doc/custodex"
head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
[ "$(zcat "$doc/changelog.gz" | head -n1 | cut -d' ' -f1-2)" = "custodex ($version)" ] ||
  fail "the changelog's newest entry is not $version: $(zcat "$doc/changelog.gz" | head -n1)"

# Debian's own check of the package, with no error and no warning.
command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh installs it)"
lintian --allow-root --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"

# The program icon at every size, each a PNG of its size with transparency
# (colour type 6).
for size in 16 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || fail "no icon of $size"
  header=$(od -An -tx1 -j12 -N14 "$icon" | tr -d ' \n')
  expected=$(printf '49484452%08x%08x0806' "$size" "$size")
  [ "$header" = "$expected" ] || fail "icon of $size is not an RGBA PNG of that size: $header"
done

# The archive: roamdex/bin/roamdex with its user manual, roamdex/Resources
# with its pictures and roamdex/icons with the program icon, and nothing else.
tar -tzf "$archive" | sed 's|/$||' | sort >"$work/archive"
{
  printf '%s\n' roamdex roamdex/bin roamdex/bin/roamdex roamdex/bin/User_Manual \
    roamdex/bin/User_Manual/contents.html roamdex/Resources
  find "$build_dir/Resources" -maxdepth 1 -name '*.png' -printf 'roamdex/Resources/%f\n'
  (cd "$build_dir" && find icons | sed 's|^|roamdex/|')
} | sort >"$work/archive.expected"
diff -u "$work/archive.expected" "$work/archive" || fail "the archive holds other files"
mkdir "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
[ -x "$work/unpacked/roamdex/bin/roamdex" ] || fail "roamdex is not executable in the archive"
cmp -s "$work/unpacked/roamdex/bin/User_Manual/contents.html" \
  "$source_dir/packaging/User_Manual/contents.html" || fail "the archive's user manual is not the manual"

# Both programs as they are installed are hardened: a position-independent
# executable, its relocations read-only and bound at the start (full RELRO),
# the stack protector and the fortified calls of glibc linked in, and the
# landing pads of control-flow protection (endbr64) in its code. The linker
# marks a program for IBT and shadow stack only when every object is marked,
# the C library's start files too: where they are, the program must be.
command -v readelf >/dev/null || fail "readelf is missing (binutils)"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
start_file=$("${compiler:-c++}" -print-file-name=Scrt1.o)
start_file_marked=false
readelf -nW "$start_file" 2>/dev/null | grep -Eq 'x86 feature: .*IBT' && start_file_marked=true
hardened() {
  local program=$1
  local dynamic symbols pads
  dynamic=$(readelf -dW "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  readelf -hW "$program" | grep -Eq 'Type:[[:space:]]+DYN' && grep -Eq 'FLAGS_1.*\<PIE\>' <<<"$dynamic" ||
    fail "$program is not a position-independent executable"
  readelf -lW "$program" | grep -q GNU_RELRO || fail "$program has no RELRO segment"
  grep -Eq 'FLAGS.*\<BIND_NOW\>|FLAGS_1.*\<NOW\>' <<<"$dynamic" || fail "$program is not bound now"
  grep -q '__stack_chk_fail@' <<<"$symbols" || fail "$program has no stack protector"
  grep -Eq '__[a-z0-9_]+_chk@' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" ||
    fail "$program calls no fortified function"
  # Compiled without the protection, a program holds a handful.
  pads=$(objdump -d --no-show-raw-insn -j .text "$program" | grep -c endbr64 || true)
  [ "$pads" -ge 1000 ] || fail "$program has $pads endbr64 landing pads: no control-flow protection"
  if $start_file_marked; then
    readelf -nW "$program" | grep -Eq 'x86 feature: .*IBT, SHSTK' ||
      fail "$program is not marked for IBT and shadow stack"
  fi
  echo "hardened: $program (PIE, full RELRO, BIND_NOW, stack protector, fortify, $pads endbr64)"
}
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
case "$build_type" in
  Release | RelWithDebInfo | MinSizeRel)
    hardened "$root/usr/lib/custodex/bin/custodex"
    hardened "$work/unpacked/roamdex/bin/roamdex"
    ;;
  *) echo "not hardened: a $build_type build (the sanitizers' build is not)" ;;
esac

echo "The package and the archive hold what they should."

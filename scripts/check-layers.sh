#!/usr/bin/env bash
# Checks that the folders of src/ include one way, from the ground up: a file
# may include its own layer or one below, never one above.
#   scripts/check-layers.sh [root]     check <root>/src (default: the repository)
#   scripts/check-layers.sh --self-test
#
# The includes are read as the compiler resolves them: each file of src/ goes
# through the preprocessor with src/ as its include folder, as in the build,
# and its header tree (-H) names the files it really opens. So a header is
# caught however it is spelled: in angle brackets, through "..", behind a
# comment, a macro or a line continuation. No system folder is searched
# (-nostdinc): the standard library's, Qt's and the other libraries' headers,
# and the generated builtin_values.h, are then not found, taken as generated
# (-MG) and not opened; they lie outside src/ and no layer holds them.
set -euo pipefail

# Layer of each top folder of src/, from the ground up. Subsystem folders
# share a layer and may include each other.
layer_table='
framework 0
platform 0
util 1
crypto 1
store 2
styles 3
login 4
mainwindow 4
editing 4
delivery 4
organiser 4
portable 4
prefs 4
transfer 4
distribution 4
onlinesync 4
cxserver 4
misc 4
app 5
'

# For each file named (run in src/): "=<TAB>file", then the files of src/ it
# opens, one "includer<TAB>included" line each, both relative to src/; or
# "!<TAB>file<TAB>message" when the preprocessor cannot read the file.
read_includes() {
  local cxx="$1" file tree
  shift
  for file in "$@"; do
    file="${file#./}"
    printf '=\t%s\n' "$file"
    if ! tree="$("$cxx" -std=c++20 -x c++ -nostdinc -nostdinc++ -MM -MG -H -I . "$file" 2>&1 >/dev/null)"; then
      printf '!\t%s\t%s\n' "$file" "$(grep -m1 -E 'error' <<<"$tree" || head -n1 <<<"$tree")"
      continue
    fi
    awk -v main="$file" -v here="$PWD/" '
      # The path below src/, its "." and ".." parts resolved; empty outside.
      function inside(path,   n, parts, kept, k, i, out) {
        if (index(path, here) == 1) path = substr(path, length(here) + 1)
        else if (substr(path, 1, 1) == "/") return ""
        n = split(path, parts, "/"); k = 0
        for (i = 1; i <= n; i++) {
          if (parts[i] == "" || parts[i] == ".") continue
          if (parts[i] == "..") { if (k == 0) return ""; k--; continue }
          kept[++k] = parts[i]
        }
        out = ""
        for (i = 1; i <= k; i++) out = out (i > 1 ? "/" : "") kept[i]
        return out
      }
      BEGIN { opened[0] = main }
      /^\.+ / {
        depth = index($0, " ") - 1
        path = inside(substr($0, depth + 2))
        opened[depth] = path
        if (path != "" && opened[depth - 1] != "") printf "%s\t%s\n", opened[depth - 1], path
      }' <<<"$tree"
  done
}

check() {
  local src="$1/src"
  if [[ ! -d "$src" ]]; then
    echo "check-layers: no folder $src" >&2
    return 2
  fi
  local cxx="${CXX:-}"
  if [[ -z "$cxx" ]] || ! command -v "$cxx" >/dev/null; then cxx=c++; fi
  if ! command -v "$cxx" >/dev/null; then
    echo "check-layers: no compiler $cxx to read the includes with" >&2
    return 2
  fi
  local jobs
  jobs="$(nproc 2>/dev/null || echo 4)"
  (
    cd "$src" || exit 2
    export -f read_includes
    find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
      xargs -0 -r -n 16 -P "$jobs" bash -c 'read_includes "$@"' read_includes "$cxx"
  ) | sort -u |
    awk -F '\t' -v table="$layer_table" '
      BEGIN {
        n = split(table, rows, "\n")
        for (i = 1; i <= n; i++) {
          if (split(rows[i], f, " ") == 2) level[f[1]] = f[2] + 0
        }
        bad = 0
      }
      function layer(path,   top) { top = path; sub(/\/.*/, "", top); return top }
      $1 == "=" { files[$2] = 1; next }
      $1 == "!" {
        printf "%s: the preprocessor cannot read it: %s\n", $2, $3
        bad++
        next
      }
      {
        from = layer($1); to = layer($2)
        if (!(from in level) || index($1, "/") == 0) {
          if (!(($1, "") in told)) printf "%s: lies in no known layer (%s)\n", $1, from
          told[$1, ""] = 1
          bad++
          next
        }
        if (!(to in level) || index($2, "/") == 0) {
          printf "%s: includes %s, which lies in no known layer (%s)\n", $1, $2, to
          bad++
          next
        }
        if (level[to] > level[from]) {
          printf "%s: includes %s, reaching up from %s to %s\n", $1, $2, from, to
          bad++
        }
      }
      END {
        count = 0
        for (name in files) count++
        if (bad > 0) {
          printf "check-layers: %d upward or unreadable include(s) among the includes of %d files\n", bad, count
          exit 1
        }
        printf "check-layers: the includes of %d files run downward or sideways only\n", count
      }'
}

# Each way of spelling an include reaches the header it names: a tree of
# allowed includes passes, and each upward spelling is reported for its file.
self_test() {
  local tmp
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' RETURN
  local s="$tmp/src"
  mkdir -p "$s/store" "$s/util" "$s/login" "$s/mainwindow" "$s/app"
  printf '#pragma once\n' > "$s/app/shell_hooks.h"
  printf '#pragma once\n' > "$s/mainwindow/main_window.h"
  printf '#pragma once\n#include "util/logs.h"\n' > "$s/store/vault.h"
  printf '#pragma once\n#include <string>\n' > "$s/util/logs.h"
  # Downward, sideways, the same folder, the standard library, Qt (not found:
  # no Qt include folder is given) and the generated header.
  printf '#include "util/logs.h"\n#include <string>\n#include <QString>\n#include "builtin_values.h"\n#include "vault.h"\n#include <util/logs.h>\n' \
    > "$s/store/vault.cpp"
  printf '#include "mainwindow/main_window.h"\n#include "store/vault.h"\n#include "../util/logs.h"\n' \
    > "$s/login/login.cpp"
  local out
  if ! out="$(check "$tmp")"; then
    echo "self-test: a clean tree was refused: $out" >&2
    return 1
  fi

  printf '#include "store/vault.h"\n  #include "mainwindow/main_window.h"\n' > "$s/util/logs.cpp"
  printf '#include <app/shell_hooks.h>\n' > "$s/store/angle.cpp"
  printf '#include "../app/shell_hooks.h"\n' > "$s/store/parent.cpp"
  printf '#include "store/../app/shell_hooks.h"\n' > "$s/store/through.cpp"
  printf '#include "./../app/shell_hooks.h"\n' > "$s/store/dot.cpp"
  printf '#include /* x */ "app/shell_hooks.h"\n' > "$s/store/comment.cpp"
  printf '# /* a\n   b */ include "app/shell_hooks.h"\n' > "$s/store/comment_before.cpp"
  printf '#define H "app/shell_hooks.h"\n#include H\n' > "$s/store/macro.cpp"
  printf '#include \\\n"app/shell_hooks.h"\n' > "$s/store/continued.cpp"
  printf '#pragma once\n#include "app/shell_hooks.h"\n' > "$s/store/hooks.h"
  local wanted=(
    'util/logs.cpp: includes store/vault.h, reaching up from util to store'
    'util/logs.cpp: includes mainwindow/main_window.h, reaching up from util to mainwindow'
    'store/angle.cpp: includes app/shell_hooks.h, reaching up from store to app'
    'store/parent.cpp: includes app/shell_hooks.h, reaching up from store to app'
    'store/through.cpp: includes app/shell_hooks.h, reaching up from store to app'
    'store/dot.cpp: includes app/shell_hooks.h, reaching up from store to app'
    'store/comment.cpp: includes app/shell_hooks.h, reaching up from store to app'
    'store/comment_before.cpp: includes app/shell_hooks.h, reaching up from store to app'
    'store/macro.cpp: includes app/shell_hooks.h, reaching up from store to app'
    'store/continued.cpp: includes app/shell_hooks.h, reaching up from store to app'
    'store/hooks.h: includes app/shell_hooks.h, reaching up from store to app'
  )
  if out="$(check "$tmp" 2>/dev/null)"; then
    echo "self-test: upward includes were let through: $out" >&2
    return 1
  fi
  local line
  for line in "${wanted[@]}"; do
    if ! grep -qxF "$line" <<<"$out"; then
      echo "self-test: not reported: $line; the report:" >&2
      echo "$out" >&2
      return 1
    fi
  done
  if [[ "$(grep -c "reaching up" <<<"$out")" != "${#wanted[@]}" ]]; then
    echo "self-test: more was reported than the upward includes:" >&2
    echo "$out" >&2
    return 1
  fi

  # A file the preprocessor cannot read cannot be checked: it is refused.
  rm -f "$s"/store/*.cpp "$s/store/hooks.h" "$s/util/logs.cpp"
  printf '#include "util/logs.h"\n#if 1\n' > "$s/store/unclosed.cpp"
  if out="$(check "$tmp" 2>/dev/null)" || [[ "$out" != *"store/unclosed.cpp: the preprocessor cannot read it"* ]]; then
    echo "self-test: an unreadable file was let through: $out" >&2
    return 1
  fi
  echo "check-layers self-test: passed"
}

if [[ "${1:-}" == "--self-test" ]]; then
  self_test
else
  check "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
fi

#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through
# CTest on Qt's offscreen platform. With --sanitize the build uses
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

dir=build/test
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build/sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DCX_SANITIZE=ON -DCX_BUILD_BENCHMARKS=OFF)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
# The programs under test ask for news at a login and may sync online: in the
# test build they ask this machine only, so that no test reaches another
# host. News goes to a closed port; the online service to a fixed port that
# the online-sync story's own server listens on while it runs.
flags+=(-DCX_NEWS_SCHEME=http -DCX_NEWS_HOST=127.0.0.1 -DCX_NEWS_PORT=9)
flags+=(-DCX_ONLINE_SCHEME=http -DCX_ONLINE_HOST=127.0.0.1 -DCX_ONLINE_PORT=47391)
export QT_QPA_PLATFORM=offscreen
# Layers run one way: no include reaches from a folder to a layer above it.
scripts/check-layers.sh
cmake -S . -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"

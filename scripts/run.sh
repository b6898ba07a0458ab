#!/usr/bin/env bash
# Installs what is missing, builds Custodex in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCX_BUILD_TESTS=OFF -DCX_BUILD_BENCHMARKS=OFF
cmake --build build/release --target custodex roamdex
exec build/release/bin/custodex "$@"

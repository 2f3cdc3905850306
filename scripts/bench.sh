#!/usr/bin/env bash
# Builds the benchmarks without sanitizers (build/bench, clang, optimised) and runs them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CC=clang CXX=clang++ cmake -S "$here" -B "$here/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSKY_SANITIZE=OFF -DSKY_FUZZ=OFF -DSKY_BENCH=ON >/dev/null
cmake --build "$here/build/bench" --target markup_bench -j "$(nproc)"
"$here/build/bench/bin/markup_bench"

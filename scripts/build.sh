#!/usr/bin/env bash
# Configures and builds both trees: build/win32 (MinGW, the DLLs, the host and the tests) and
# build/native (clang with sanitizers: the portable parts, their tests, fuzzers and benchmarks).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=$(nproc)
what="${1:-all}"
# A compiler cache, where the machine has one, makes rebuilds of other checkouts cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$here")}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ "$what" = all ] || [ "$what" = win32 ]; then
  cmake -S "$here" -B "$here/build/win32" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" "${launcher[@]}" >/dev/null
  cmake --build "$here/build/win32" -j "$jobs"
fi
if [ "$what" = all ] || [ "$what" = native ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$here/build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build "$here/build/native" -j "$jobs"
fi

#!/usr/bin/env bash
# Builds the package for host developers: dist/skyrell_cloud-VERSION-win32.zip (the plug-in, the
# development cloud in a folder of its own, and a README on loading and calling the plug-in).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
# The shipped DLLs come from a tree of their own with the assertions of the test builds off.
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" -DSKY_CHECKED=OFF -DSKY_BENCH=OFF >/dev/null
cmake --build "$here/build/release" --target dist -j "$(nproc)" >/dev/null
mkdir -p dist
for zip in build/release/dist/skyrell_cloud-*-win32.zip; do
  cp "$zip" dist/
  echo "package: dist/$(basename "$zip")"
  python3 -c 'import sys, zipfile; [print("  " + n) for n in zipfile.ZipFile(sys.argv[1]).namelist()]' "$zip"
done

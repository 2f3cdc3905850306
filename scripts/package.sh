#!/usr/bin/env bash
# Builds the package for host developers: dist/skyrell_cloud-VERSION-win32.zip (the plug-in, the
# development cloud in a folder of its own, and a README on loading and calling the plug-in).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
bash scripts/build.sh win32 >/dev/null
mkdir -p dist
for zip in build/win32/dist/skyrell_cloud-*-win32.zip; do
  cp "$zip" dist/
  echo "package: dist/$(basename "$zip")"
  python3 -c 'import sys, zipfile; [print("  " + n) for n in zipfile.ZipFile(sys.argv[1]).namelist()]' "$zip"
done

#!/usr/bin/env bash
# Runs the end-to-end workflow tests, which save a picture of every dialog state they pass through
# (build/win32/test-pictures/dialog-*.png), and copies those pictures to docs/dialogs/, so the
# pictures in the repository show the dialogs as the user meets them now.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/session.sh"
sky_windows_ready
pictures="$here/build/win32/test-pictures"
rm -f "$pictures"/dialog-*.png
(cd "$here/build/win32" && ctest -j1 -R '^Workflow\.' --output-on-failure --timeout 300)
out="$here/docs/dialogs"
mkdir -p "$out"
rm -f "$out"/*.png
for picture in "$pictures"/dialog-*.png; do
  name="$(basename "$picture")"
  cp "$picture" "$out/${name#dialog-}"
done
ls "$out"

#!/usr/bin/env bash
# Renders the five layouts of the skin package with the previewer into docs/skin/, so the pictures
# in the repository show what the dialogs look like now; the same at 150% and 200% (144 and 192 DPI)
# into docs/skin/150/ and docs/skin/200/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/session.sh"
sky_windows_ready
out="$here/docs/skin"
mkdir -p "$out"
mkdir -p "$out/150" "$out/200"
for layout in login_panel upload_panel dialog_new dialog_uploading dialog_upload; do
  wine "$here/build/win32/bin/skinview.exe" "$layout.xml" --out "$(winepath -w "$out/$layout.png")" --dpi 96
  wine "$here/build/win32/bin/skinview.exe" "$layout.xml" --out "$(winepath -w "$out/150/$layout.png")" --dpi 144
  wine "$here/build/win32/bin/skinview.exe" "$layout.xml" --out "$(winepath -w "$out/200/$layout.png")" --dpi 192
done

#!/usr/bin/env bash
# Renders the five layouts of the skin package with the previewer into docs/skin/, so the pictures
# in the repository show what the dialogs look like now.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/session.sh"
sky_windows_ready
out="$here/docs/skin"
mkdir -p "$out"
for layout in login_panel upload_panel dialog_new dialog_uploading dialog_upload; do
  wine "$here/build/win32/bin/skinview.exe" "$layout.xml" --out "$(winepath -w "$out/$layout.png")"
done

#!/usr/bin/env bash
# Renders one skin layout to a PNG picture in a real window under Wine:
#   bash scripts/skinview.sh login_panel.xml out/login.png [--set account.text=demo ...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -ge 2 ] || { echo "usage: scripts/skinview.sh LAYOUT PICTURE.png [skinview options]"; exit 2; }
layout="$1"; picture="$2"; shift 2
source "$here/scripts/session.sh"
sky_windows_ready
mkdir -p "$(dirname "$picture")"
wine "$here/build/win32/bin/skinview.exe" "$layout" --out "$(winepath -w "$(realpath -m "$picture")")" "$@"

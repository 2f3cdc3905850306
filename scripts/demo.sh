#!/usr/bin/env bash
# The main job: builds the plug-in, the development cloud and the host, and runs the host on a
# sample picture against the development cloud.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
bash scripts/build.sh win32 >/dev/null
source scripts/session.sh
trap sky_session_stop EXIT
sky_session_start
out="$here/out/demo"
mkdir -p "$out"
picture="$(winepath -w "$here/host/sample.png")"
data="$(winepath -w "$out/data")"
# Nobody is at the keyboard: the host saves a picture of the sign-in dialog and closes it after a
# few seconds. (The full walk-through through every dialog is still to come.)
wine build/win32/bin/pixhost.exe --data "$data" --shot "$(winepath -w "$out/login.png")" --close-after 2 "$picture"
echo "demo: data folder $out/data (settings in config.txt, the cloud in devcloud/), picture $out/login.png"

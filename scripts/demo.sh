#!/usr/bin/env bash
# The main job: installs what is missing, builds, and runs the demo host's walk-through: an
# unattended user signs in to the development cloud, creates a sub-album, uploads the sample
# picture into it and confirms, then uploads again to show the remembered sign-in. Pictures of
# every step and the development cloud land in out/demo/.
#   bash scripts/demo.sh                  the walk-through (its own X display when there is none)
#   bash scripts/demo.sh --refresh-docs   the same, then the pictures replace docs/walkthrough/
#   bash scripts/demo.sh --interactive    the host for a person, on the real display
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
mode="${1:-walkthrough}"
case "$mode" in
  walkthrough|--refresh-docs|--interactive) ;;
  *) echo "usage: bash scripts/demo.sh [--interactive | --refresh-docs]" >&2; exit 2 ;;
esac
if [ "$mode" = --interactive ] && { [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; }; then
  echo "demo: --interactive needs a display (DISPLAY is not set or does not answer)" >&2
  exit 2
fi
bash scripts/setup.sh
bash scripts/build.sh win32 >/dev/null
source scripts/session.sh
trap sky_session_stop EXIT
sky_session_start
picture="$(winepath -w "$here/host/sample.jpg")"
pixhost=build/win32/bin/pixhost.exe

if [ "$mode" = --interactive ]; then
  data="$here/out/interactive"
  mkdir -p "$data"
  echo "demo: the host is open; account \"demo\", password \"demo123\"; data folder $data"
  wine "$pixhost" --data "$(winepath -w "$data")" "$picture"
  exit 0
fi

out="$here/out/demo"
mkdir -p "$out"
rm -f "$out"/*.png
status=0
wine "$pixhost" --walkthrough "$picture" --out "$(winepath -w "$out")" || status=$?
if [ "$status" -eq 0 ] && [ "$mode" = --refresh-docs ]; then
  # Fewer colours keep the repository small; the dialogs' text stays sharp.
  rm -f docs/walkthrough/*.png
  mkdir -p docs/walkthrough
  for shot in "$out"/*.png; do
    /usr/bin/convert "$shot" -dither FloydSteinberg -colors 255 "PNG8:docs/walkthrough/$(basename "$shot")"
  done
  echo "demo: docs/walkthrough/ refreshed"
fi
echo "demo: pictures of every step in $out/"
echo "demo: the development cloud in $out/data/devcloud/, the plug-in's settings in $out/data/config.txt"
exit "$status"

#!/usr/bin/env bash
# What a screen reader reads of each dialog: runs the demo host's walk-through (the same unattended
# user as scripts/demo.sh) and, at every step with a dialog in front, walks that dialog through
# oleacc as a screen reader does, one line per shown child in Tab order: role, name, value and
# states. Writes docs/accessibility.md (the transcripts under a fixed introduction).
#   bash scripts/a11y-transcript.sh            the transcript in out/a11y/ and docs/accessibility.md
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
bash scripts/build.sh win32 >/dev/null
source scripts/session.sh
trap sky_session_stop EXIT
sky_session_start
picture="$(winepath -w "$here/host/sample.jpg")"
out="$here/out/a11y"
mkdir -p "$out"
rm -f "$out"/*.png "$out/transcript.md"
wine build/win32/bin/pixhost.exe --walkthrough "$picture" --out "$(winepath -w "$out")" \
     --a11y-transcript "$(winepath -w "$out/transcript.md")"
{
  cat <<'INTRO'
# Accessibility

Every framework window answers `WM_GETOBJECT` for its client area with an `IAccessible` whose
children are the window's controls, in Tab order; hidden controls stay in the list with the
invisible state, layout containers and decorations are left out. The combo's open list is a window
of its own with the role "list" and one list item per album. Focus, state, name and value changes
and the failure messages ("密码错误", a failed upload, a rejected album name) are announced with
WinEvents. An edit box's native window, which holds the keyboard focus while the user types, answers
as editable text with the same name as the box (its label). Nothing is built, and oleacc is not even
loaded, before a screen reader first asks.

Layouts name what their controls' text does not tell with three optional attributes
(`accname`, `accrole`, `accdefault`, see `skin/README.md`).

Below: what a screen reader reads of the dialog in front at each step of the demo's walk-through
(`bash scripts/a11y-transcript.sh` writes this file). Each block starts with the dialog's client
object, then one line per shown child: role, name, value and states, as oleacc reads and words them
(Wine's English role and state texts here; a Chinese system words them in Chinese).

INTRO
  cat "$out/transcript.md"
} > docs/accessibility.md
echo "a11y-transcript: docs/accessibility.md written"

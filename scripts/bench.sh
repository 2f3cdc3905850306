#!/usr/bin/env bash
# Runs every benchmark and writes their table to docs/performance.md (between its "bench" markers;
# the notes around them stay). Native: the markup parser against pugixml (build/bench, clang,
# optimised, no sanitizers). Windows, under Wine with its own Xvfb and wineserver when there is no
# display: the skin package, the dialogs' first paint, the panel's repaint, the album drop-down with
# 30,000 albums and an upload through the plug-in (build/win32). Each benchmark measures its
# subject and reference side by side.
# SKY_BENCH_ROUNDS=1 makes a quick smoke run (the table is then not written).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/setup.sh >/dev/null
CC=clang CXX=clang++ cmake -S "$here" -B "$here/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSKY_SANITIZE=OFF -DSKY_FUZZ=OFF -DSKY_BENCH=ON >/dev/null
cmake --build "$here/build/bench" --target markup_bench
bash scripts/build.sh win32

logs="$here/build/bench-logs"
mkdir -p "$logs"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')

echo "== markup parser against pugixml (native)"
"$here/build/bench/bin/markup_bench" | tee "$logs/markup.log"

source scripts/session.sh
trap sky_session_stop EXIT
sky_session_start
echo "== Windows parts under Wine"
# The upload runs in a process of its own: it loads the plug-in DLL with its own dialogs. It runs
# once per display scale in upload_scales (Wine reads the scale from the prefix when a process
# starts; it is put back to 96 DPI after each run): 100% and 200% by default.
(cd build/win32/bin && wine win_bench.exe skin dialogs panel combo) | tee "$logs/win.log"
upload_scales="${SKY_BENCH_UPLOAD_SCALES:-100 200}"
: >"$logs/upload.log"
for scale in $upload_scales; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $((scale * 96 / 100)) /f >/dev/null 2>&1
  (cd build/win32/bin && wine win_bench.exe upload) | tee -a "$logs/upload.log"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
done
sky_session_stop
trap - EXIT

if [ -n "${SKY_BENCH_ROUNDS:-}" ]; then
  echo "bench: SKY_BENCH_ROUNDS is set: docs/performance.md left as it is"
  exit 0
fi

table="$logs/table.md"
{
  echo "Measured $started on $(nproc) cores ($(lscpu | sed -n 's/^Model name: *//p' | head -1)), $(wine --version),"
  echo "Linux $(uname -r); load average $load_before before the run and $(cut -d' ' -f1-3 /proc/loadavg) after"
  echo "(the machine is shared: figures are medians of rounds alternating subject and reference)."
  echo
  echo "| benchmark | subject | reference | ratio | aim | verdict |"
  echo "|---|---|---|---|---|---|"
  grep -h '^| ' "$logs/markup.log" "$logs/win.log" "$logs/upload.log"
} >"$table"
python3 - "$here/docs/performance.md" "$table" <<'PY'
import sys
path, table = sys.argv[1], open(sys.argv[2], encoding="utf-8").read()
begin, end = "<!-- bench:begin -->", "<!-- bench:end -->"
try:
    text = open(path, encoding="utf-8").read()
except FileNotFoundError:
    text = "# Performance\n\n" + begin + "\n" + end + "\n"
head, rest = text.split(begin, 1)
tail = rest.split(end, 1)[1]
open(path, "w", encoding="utf-8").write(head + begin + "\n" + table + end + tail)
PY
echo "bench: table written to docs/performance.md"

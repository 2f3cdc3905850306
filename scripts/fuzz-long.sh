#!/usr/bin/env bash
# Long fuzz runs, one target after another at the lowest priority:
#   scripts/fuzz-long.sh [--seconds N] [--out DIR] [TARGET...]
# Defaults: 1830 seconds each, every fuzz_* binary of build/native/bin, output in build/fuzz-long.
# The binaries and seeds are copied to DIR first, so a rebuild or checkout does not disturb a run.
# DIR/logs/TARGET.log is libFuzzer's output, DIR/findings/TARGET what it found, DIR/work/TARGET the
# corpus it grew; DIR/summary.tsv gets one line per finished target (seconds, executions, findings).
# Exits non-zero when any target had a finding.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=1830
out="$here/build/fuzz-long"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="${2:?}"; shift 2 ;;
    --out) out="${2:?}"; shift 2 ;;
    -*) echo "usage: fuzz-long.sh [--seconds N] [--out DIR] [TARGET...]" >&2; exit 2 ;;
    *) break ;;
  esac
done
bin="$here/build/native/bin"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for b in "$bin"/fuzz_*; do [ -x "$b" ] && targets+=("${b##*/fuzz_}"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz-long: no fuzz targets in $bin (bash scripts/build.sh native)" >&2; exit 2; }

mkdir -p "$out/bin" "$out/seeds" "$out/logs"
out="$(cd "$out" && pwd)"
for t in "${targets[@]}"; do
  [ -x "$bin/fuzz_$t" ] || { echo "fuzz-long: no $bin/fuzz_$t" >&2; exit 2; }
  cp "$bin/fuzz_$t" "$out/bin/"
  rm -rf "$out/seeds/$t"
  [ -d "$here/fuzz/corpus/$t" ] && cp -r "$here/fuzz/corpus/$t" "$out/seeds/$t"
done
[ -f "$out/summary.tsv" ] || printf 'target\tseconds\texecutions\tfindings\texit\n' >"$out/summary.tsv"

status=0
for t in "${targets[@]}"; do
  mkdir -p "$out/work/$t" "$out/findings/$t"
  seeds=()
  [ -d "$out/seeds/$t" ] && seeds+=("$out/seeds/$t")
  log="$out/logs/$t.log"
  echo "fuzz-long: $t for $seconds s from $(date -u +%H:%M:%S) UTC"
  start=$(date +%s)
  (cd "$out/findings/$t" && nice -n 19 "$out/bin/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
     -rss_limit_mb=2048 -timeout=30 -artifact_prefix="$out/findings/$t/" "$out/work/$t" "${seeds[@]}") >"$log" 2>&1
  rc=$?
  took=$(( $(date +%s) - start ))
  # libFuzzer's own count of seconds fuzzed when it got to the end; the wall time otherwise.
  fuzzed=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  [ -n "$fuzzed" ] && took=$fuzzed
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  findings=$(find "$out/findings/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
             -o -name 'oom-*' \) | wc -l)
  # A run that ended early without leaving a file (a sanitizer report, a killed process) is a finding too.
  [ "$rc" -ne 0 ] && [ "$findings" -eq 0 ] && findings=1
  [ "$findings" -eq 0 ] || status=1
  printf '%s\t%s\t%s\t%s\t%s\n' "$t" "$took" "${execs:-?}" "$findings" "$rc" | tee -a "$out/summary.tsv"
done
exit $status

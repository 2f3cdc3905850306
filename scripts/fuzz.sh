#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds: scripts/fuzz.sh TARGET SECONDS
# (binary build/native/bin/fuzz_TARGET). The committed seeds in fuzz/corpus/TARGET are read; what
# the run learns goes to build/fuzz-corpus/TARGET, findings to build/fuzz-findings/TARGET.
# Exits non-zero on a finding.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: fuzz.sh TARGET SECONDS}"
seconds="${2:-60}"
binary="$here/build/native/bin/fuzz_$target"
[ -x "$binary" ] || { echo "fuzz: no $binary (build with: bash scripts/build.sh native)" >&2; exit 2; }
work="$here/build/fuzz-corpus/$target"
findings="$here/build/fuzz-findings/$target"
mkdir -p "$work" "$findings"
seeds=()
[ -d "$here/fuzz/corpus/$target" ] && seeds+=("$here/fuzz/corpus/$target")
cd "$findings"
exec "$binary" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=30 \
     -artifact_prefix="$findings/" "$work" "${seeds[@]}"

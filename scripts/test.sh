#!/usr/bin/env bash
# Runs every test: installs what is missing, builds both trees, runs the native tests (sanitizers),
# the Windows tests under Wine (its own Xvfb and wineserver, stopped at the end) and the fuzzers'
# smoke runs. Exits non-zero on any failure; the last line sums up all runs.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/setup.sh || { echo "test: setup failed"; exit 1; }
bash scripts/build.sh all || { echo "test: build failed"; exit 1; }

source scripts/session.sh
trap sky_session_stop EXIT
sky_session_start || exit 1

passed=0
failed=0
status=0
logs="$here/build/test-logs"
mkdir -p "$logs"

# Adds the counts of one ctest run to the totals.
count_ctest() {
  local log="$1" line total bad
  line=$(grep -E "tests passed, [0-9]+ tests? failed out of [0-9]+" "$log" | tail -1)
  if [ -z "$line" ]; then
    failed=$((failed + 1)); status=1; return
  fi
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

echo "== layers"
if python3 scripts/check-layers.py >"$logs/layers.log" 2>&1; then
  passed=$((passed + 1)); tail -1 "$logs/layers.log"
else
  failed=$((failed + 1)); status=1; cat "$logs/layers.log"
fi

echo "== native tests (clang, AddressSanitizer + UndefinedBehaviorSanitizer)"
(cd build/native && ctest -j2 --output-on-failure) 2>&1 | tee "$logs/native.log" | grep -E "\*\*\*|tests passed|failed out of|^\s+[0-9]+ - " 
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
count_ctest "$logs/native.log"

echo "== Windows tests under Wine"
# One at a time: the tests share one X display, and windows of two test programs would take the
# keyboard focus from each other.
(cd build/win32 && ctest -j1 --output-on-failure --timeout 300) 2>&1 | tee "$logs/win32.log" | grep -E "\*\*\*|tests passed|failed out of|^\s+[0-9]+ - "
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
count_ctest "$logs/win32.log"

echo "== skin layouts (skinview --check on the package inside the built plug-in)"
# Every layout built with the builder's diagnostics: clean but for the problems on purpose.
known="Z:${here//\//\\}\\skin\\known-problems.txt"
if (cd build/win32/bin && wine skinview.exe --check --known "$known") >"$logs/skincheck.log" 2>&1; then
  passed=$((passed + 1)); tail -1 "$logs/skincheck.log"
else
  failed=$((failed + 1)); status=1; echo "skin layouts: FAILED"; cat "$logs/skincheck.log"
fi

echo "== skin art checks"
if python3 -m unittest discover -s tools/skinart >"$logs/skinart.log" 2>&1; then
  passed=$((passed + 1)); echo "skinart: ok"
else
  failed=$((failed + 1)); status=1; echo "skinart: FAILED"; tail -20 "$logs/skinart.log"
fi

if [ -x scripts/fuzz.sh ] && [ -d build/native/fuzz ]; then
  echo "== fuzzers, smoke runs"
  for target in $(ls build/native/bin | grep '^fuzz_' || true); do
    if bash scripts/fuzz.sh "${target#fuzz_}" "${SKY_FUZZ_SMOKE_SECONDS:-10}" >"$logs/$target.log" 2>&1; then
      passed=$((passed + 1)); echo "$target: ok"
    else
      failed=$((failed + 1)); status=1; echo "$target: FAILED (build/test-logs/$target.log)"; tail -20 "$logs/$target.log"
    fi
  done
fi

[ "$failed" -eq 0 ] || status=1
echo "tests: $passed passed, $failed failed"
exit $status

#!/usr/bin/env bash
# Runs the fault and bad-file matrices under Wine (each case prints a row as it runs) and writes
# their table into docs/robustness.md, between the matrix markers; the rest of that file (the
# fuzzing and leak sections) is kept as it is. The test command runs the same tests.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/build.sh win32 || { echo "robustness: build failed"; exit 1; }
source scripts/session.sh
trap sky_session_stop EXIT
sky_session_start || exit 1

mkdir -p build/test-logs
log="$here/build/test-logs/robustness.log"
start=$(date +%s)
(cd build/win32 && ctest -j1 -V --timeout 400 -R '^(FaultMatrix|BadFileMatrix)\.') >"$log" 2>&1
status=$?
seconds=$(( $(date +%s) - start ))
grep -E "tests passed|failed out of" "$log" | tail -1

python3 - "$log" docs/robustness.md "$seconds" <<'PY'
import re, sys
log_path, doc_path, seconds = sys.argv[1], sys.argv[2], sys.argv[3]
rows, pending = [], {}
order = []
for line in open(log_path, encoding="utf-8", errors="replace"):
    m = re.search(r"\[ CASE \] (.*?) \| (.*)$", line.rstrip("\n"))
    if m:
        key = (m.group(1), m.group(2))
        pending[key] = True
        order.append(key)
        continue
    m = re.search(r"\[ ROW  \] (.*?) \| (.*?) \| (.*?) \| (.*?) \| (ok|FAIL)$", line.rstrip("\n"))
    if m:
        group, case, expected, observed, verdict = m.groups()
        pending.pop((group, case), None)
        rows.append((group, case, expected, observed, verdict))
# A case announced but never finished: its process died or hung there.
for key in order:
    if key in pending:
        rows.append((key[0], key[1], "(a row)", "no row: the test stopped in this case", "FAIL"))
        pending.pop(key)

faults = ["login result code", "album list result code", "create folder result code", "upload result code",
          "upload fails after N bytes", "request never finishes", "latency", "client library"]
def section(title, groups):
    out = [f"## {title}", ""]
    for group in groups:
        mine = [r for r in rows if r[0] == group]
        if not mine:
            continue
        bad = sum(1 for r in mine if r[4] != "ok")
        out += [f"### {group} ({len(mine)} cases, {bad} failed)", "",
                "| case | expected | observed | |", "|---|---|---|---|"]
        out += [f"| {c} | {e} | {o} | {v} |" for _, c, e, o, v in mine]
        out.append("")
    return out

groups = []
for r in rows:
    if r[0] not in groups:
        groups.append(r[0])
fault_groups = [g for g in groups if g in faults or g.startswith("cancel")]
file_groups = [g for g in groups if g not in fault_groups]
failed = sum(1 for r in rows if r[4] != "ok")
body = ["<!-- matrix:begin (written by scripts/robustness.sh) -->",
        f"{len(rows)} cases, {failed} failed; the matrix tests took {seconds} s under Wine.", ""]
body += section("Faults of the service", fault_groups)
body += section("Bad files", file_groups)
body.append("<!-- matrix:end -->")
matrix = "\n".join(body)

head = ("# Robustness\n\n"
        "What happens when the service misbehaves and when the files the plug-in reads are bad. The tables\n"
        "below come from one run of `bash scripts/robustness.sh` (the same tests run in `scripts/test.sh`):\n"
        "each row is one case, its expected outcome, what the dialogs and files showed, and the verdict.\n"
        "Messages are read from the controls of the dialog that shows them; \"settings\" and \"cloud\" notes\n"
        "appear only when the settings file or the cloud folder differ from what they must hold.\n\n")
tail = "\n\n## Fuzzing\n\n(filled from fuzz/RUNS.md)\n\n## Leaks\n\n(filled from the leak matrix)\n"
try:
    old = open(doc_path, encoding="utf-8").read()
except FileNotFoundError:
    old = ""
if "<!-- matrix:begin" in old and "<!-- matrix:end -->" in old:
    a = old.index("<!-- matrix:begin")
    b = old.index("<!-- matrix:end -->") + len("<!-- matrix:end -->")
    new = old[:a] + matrix + old[b:]
else:
    new = head + matrix + tail
open(doc_path, "w", encoding="utf-8").write(new)
print(f"robustness: {len(rows)} cases, {failed} failed -> {doc_path}")
PY
exit $status

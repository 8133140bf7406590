#!/bin/sh
# Runs the pagination benchmark and prints the time per page of the print
# component beside Qt's own pagination of the same text, and their ratio.
# Usage: bench/print/run.sh <build dir>
set -eu
build=${1:-build}
out=$(mktemp)
QT_QPA_PLATFORM=offscreen "$build/bench/print/bench_print" --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
for name, b in runs.items():
    print(f'{name:22s} {b["pages"]:6.0f} pages  {b["per_page"] * 1e3:7.3f} ms/page')
ours = runs["RVPrintFormatPages"]["per_page"]
for qt in ("QtPaginateSameText", "QtLayoutSameText"):
    print(f'ratio RVPrintFormatPages / {qt}: {ours / runs[qt]["per_page"]:.2f}')
PY
rm -f "$out"

#!/usr/bin/env python3
"""Opening the picture viewer beside tjbench on the same picture.

    compare.py BENCH_VIEWIMAGE_BINARY [ROUNDS]

The binary writes its 4000 x 3000 picture to a temporary folder; then, ROUNDS
times (default 5), one after the other so that both see the same machine
load: the viewer's benchmarks run (about 1 s each), a fresh process times the
viewer's first opening (BM_FirstOpening, alone in its process), and tjbench
decodes that file at full size, the scale the viewer decodes at (1 s after a
0.5 s warm-up). The ratios are the whole opening (query, reading and
deciphering, decode, fit and one painting) over tjbench's decode, each round
against its own tjbench figure; the table gives the minimum and the median
over the rounds.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tjbench import tjbench_ms  # noqa: E402

PARTS = ["BM_OpenViewer", "BM_QueryAndDecipher", "BM_DecodeFresh", "BM_FitCopy"]


def bench_ms(binary, pattern, min_time):
    args = [binary, "--benchmark_filter=" + pattern, "--benchmark_format=json"]
    if min_time:
        args.append(f"--benchmark_min_time={min_time}")
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return {b["name"].split("/")[0]: b["real_time"] for b in json.loads(out)["benchmarks"]}


def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = tempfile.mkdtemp()
    try:
        path = subprocess.run([binary, f"--write-fixture={work}"], check=True,
                              capture_output=True, text=True).stdout.strip()
        runs = []
        for _ in range(rounds):
            times = bench_ms(binary, "^(" + "|".join(PARTS) + ")/real_time$", 1)
            times.update(bench_ms(binary, "^BM_FirstOpening", None))
            times["tjbench"] = tjbench_ms(path, "1/1")
            runs.append(times)
        print(f"picture: {os.path.basename(path)} ({os.path.getsize(path)} bytes), "
              f"{rounds} rounds")
        print(f"  {'':22} {'min':>8} {'median':>8}")
        for name in PARTS + ["BM_FirstOpening", "tjbench"]:
            values = [r[name] for r in runs]
            print(f"  {name:22} {min(values):8.1f} {statistics.median(values):8.1f} ms")
        for name, label in [("BM_OpenViewer", "opening"), ("BM_FirstOpening", "first opening")]:
            ratios = [r[name] / r["tjbench"] for r in runs]
            print(f"{label} / tjbench decode at 1/1: min {min(ratios):.2f}, "
                  f"median {statistics.median(ratios):.2f} "
                  f"({', '.join(f'{x:.2f}' for x in ratios)})")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()

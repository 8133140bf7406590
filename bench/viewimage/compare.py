#!/usr/bin/env python3
"""Opening the picture viewer beside tjbench on the same picture.

    compare.py BENCH_VIEWIMAGE_BINARY [ROUNDS]

The binary writes its 4000 x 3000 picture to a temporary folder; then, ROUNDS
times (default 3), the viewer's benchmarks run (about 1 s each) and tjbench
decodes that file at full size, the scale the viewer decodes at (1 s after a
0.5 s warm-up), one after the other so both see the same machine load. The
table shows the best round of each; the ratio is the whole opening (query,
deciphering, decode, fit and one painting) over tjbench's decode.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tjbench import tjbench_ms  # noqa: E402

PARTS = ["BM_OpenViewer", "BM_QueryAndDecipher", "BM_DecodeFresh", "BM_FitCopy"]


def ours_ms(binary):
    out = subprocess.run(
        [binary, "--benchmark_filter=^(" + "|".join(PARTS) + ")/real_time$",
         "--benchmark_min_time=1", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    return {b["name"].split("/")[0]: b["real_time"] for b in json.loads(out)["benchmarks"]}



def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    work = tempfile.mkdtemp()
    try:
        path = subprocess.run([binary, f"--write-fixture={work}"], check=True,
                              capture_output=True, text=True).stdout.strip()
        best = {}
        for _ in range(rounds):
            times = ours_ms(binary)
            times["tjbench"] = tjbench_ms(path, "1/1")
            for name, ms in times.items():
                best[name] = min(best.get(name, ms), ms)
        print(f"picture: {os.path.basename(path)} ({os.path.getsize(path)} bytes), "
              f"best of {rounds} rounds")
        for name in PARTS + ["tjbench"]:
            print(f"  {name:22} {best[name]:8.1f} ms")
        print(f"opening / tjbench decode at 1/1: {best['BM_OpenViewer'] / best['tjbench']:.2f}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
